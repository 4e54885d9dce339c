// Buttons, tappable sprites, toggles and the button makers, driven by touches sent through the
// Director's event dispatcher (as the window's view sends them) in a running scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CommonTestSupport.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "common/base/BaseLayer.h"
#include "common/base/BaseScene.h"
#include "controls/QvButton.h"
#include "controls/QvLabel.h"
#include "controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"
#include "services/ConfigurationBase.h"
#include "services/Constants.h"
#include "services/Navigator.h"
#include "services/ProtocolHandler.h"
#include "storage/DataStore.h"
#include "utils/Utilities.h"

using cocos2d::Vec2;
using curiola::test::Finger;
using QvApp::Common::DomUtils;
using QvApp::Common::ProtocolHandler;
using QvApp::Common::Utilities;
using QvApp::Controls::QvButton;
using QvApp::Controls::SpriteTouchEffect;
using QvApp::Controls::TouchableSprite;
using TouchType = cocos2d::ui::Widget::TouchEventType;
namespace Assets = QvApp::Common::AssetStore;

namespace {

// Gives each case a running 568 by 320 scene, a folder of generated pictures and empty link and
// page registries. Cases place controls in the scene, touch them with the finger and read the
// links collected in routed.
class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* fu = cocos2d::FileUtils::getInstance();
        savedPaths = fu->getSearchPaths();
        // Replaces the search paths instead of adding to them, so a picture that was not generated
        // below really is missing.
        fu->setSearchPaths({folder.path() + "/"});
        // The three pictures differ in size, so a case can tell which one a control shows from its
        // content size.
        picture("btn.png", 40, 20);
        picture("on.png", 30, 30);
        picture("off.png", 20, 20);
        // The ready-made button makers load these pictures by their fixed asset names, so they
        // must exist before a maker is called.
        for (const auto& asset : {Assets::Image_Common_Button_Back, Assets::Image_Common_Sticker_Button,
                                  Assets::Image_Common_Parents_Button, Assets::Image_App_HomePage_logo,
                                  Assets::Image_Common_Sound_On, Assets::Image_Common_Sound_Off})
            picture(asset, 32, 32);

        curiola::test::useDataFolder(folder.path());
        auto* director = cocos2d::Director::getInstance();
        director->reset();
        director->setWinSize(cocos2d::Size(568, 320));
        director->setFixedDeltaTime(1.0f / 60);
        scene = cocos2d::Scene::create();
        director->runWithScene(scene);
        // A scene handed to the director becomes the running one in the frame loop, so one frame
        // is run before a case adds nodes or sends touches.
        director->mainLoop();
        // These registries are singletons; clearing them here as well as in TearDown keeps a case
        // independent of whatever ran before it, including cases outside this fixture.
        ProtocolHandler::getInstance()->unregisterAll();
        QvApp::Common::BigFactory::getInstance()->unregisterAll();
        QvApp::Services::Navigator::reset();
    }
    void TearDown() override {
        cocos2d::Director::getInstance()->reset();
        ProtocolHandler::getInstance()->unregisterAll();
        QvApp::Common::BigFactory::getInstance()->unregisterAll();
        QvApp::Services::Navigator::reset();
        // The database is closed while its folder still exists: the folder is a member, destroyed
        // only after TearDown has returned.
        QvApp::Storage::UserDatabase::getInstance()->close();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }
    // A failed ASSERT leaves only this helper, so SetUp carries on with the next picture; the
    // failure is still fatal, and gtest then skips the body of the case.
    void picture(const std::string& relative, int w, int h) {
        std::string path = folder.path() + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(curiola::test::writePng(path, w, h)) << path;
    }
    // Records every link that reaches the router under `uri`.
    void route(const std::string& uri) {
        // The handler captures the fixture, so it must not outlive the case; TearDown unregisters
        // it. Returning true reports the link as handled.
        ProtocolHandler::getInstance()->registerwithProtocolHandler(uri, [this](std::string u) {
            routed.push_back(u);
            return true;
        });
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) cocos2d::Director::getInstance()->mainLoop();
    }
    // The scene retains the node, so a case may go on using the pointer as long as the node stays
    // a child.
    cocos2d::Node* place(cocos2d::Node* n, Vec2 at, int z = 0) {
        n->setPosition(at);
        scene->addChild(n, z);
        return n;
    }

    curiola::test::TempFolder folder;
    std::vector<std::string> savedPaths;
    // Not owned here: the director holds the scene while it runs, and the pointer must not be used
    // after another scene has replaced it.
    cocos2d::Scene* scene = nullptr;
    std::vector<std::string> routed;
    Finger finger;
};

TEST_F(TouchControlsTest, ButtonWithLayerTakesTapsJustOutsideItsPicture) {
    route("appprotocol://stickers");
    auto* plain = QvButton::createButton("plain", "btn.png", "appprotocol://stickers");
    auto* layered = QvButton::createButtonWithLayer("layered", "btn.png", "appprotocol://stickers");
    ASSERT_TRUE(plain && layered);
    EXPECT_EQ(plain->getContentSize(), cocos2d::Size(40, 20));
    // The picture is measured through the core, because the layered button takes touches on a
    // wider area than the picture covers.
    EXPECT_EQ(layered->getButtonCore()->getContentSize(), cocos2d::Size(40, 20));
    place(plain, Vec2(100, 100));
    // The buttons stand 200 apart, so even the largest offset below, 32, cannot reach the
    // neighbour.
    place(layered, Vec2(300, 100));

    struct Case {
        Vec2 offset;  // from each button's centre
        bool plainTaps, layeredTaps;
    };
    // The picture reaches 20 by 10 from its centre. (19, 9) is therefore inside both buttons,
    // while (24, 0) is 4 beyond the picture and only the layered one takes it. The layered area
    // must include (-29, 19), 9 past the picture on both axes, and must end before (32, 0), 12
    // past it.
    const std::vector<Case> cases = {
        {Vec2(0, 0), true, true},     {Vec2(19, 9), true, true},     {Vec2(24, 0), false, true},
        {Vec2(0, -16), false, true}, {Vec2(-29, 19), false, true}, {Vec2(32, 0), false, false},
    };
    for (const auto& c : cases) {
        routed.clear();
        finger.tap(Vec2(100, 100) + c.offset);
        EXPECT_EQ(routed.size(), c.plainTaps ? 1u : 0u) << "plain at " << c.offset.x << "," << c.offset.y;
        routed.clear();
        finger.tap(Vec2(300, 100) + c.offset);
        EXPECT_EQ(routed.size(), c.layeredTaps ? 1u : 0u) << "layered at " << c.offset.x << "," << c.offset.y;
    }
    // A finger that slides off before lifting does not tap.
    routed.clear();
    finger.down(Vec2(300, 100));
    // Lifts 80 from the centre, well outside the wider touch area too.
    finger.up(Vec2(380, 100));
    EXPECT_TRUE(routed.empty());

    // The button's name is kept as a std::string under this key. The cast is unchecked, so the key
    // and the type have to match what the button stored.
    auto* name = static_cast<std::string*>(DomUtils::getData(layered, "CustomUserData"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, "layered");
}

TEST_F(TouchControlsTest, AFadedButtonFadesItsPictureAndPaintsNoBackingOnItsTouchArea) {
    // Buttons stacked closer than their touch areas: a painted touch area would lay pale bands
    // over the neighbours' pictures.
    for (const char* kind : {"plain", "layered"}) {
        SCOPED_TRACE(kind);
        auto* button = std::string(kind) == "plain" ? QvButton::createButton(kind, "btn.png", "")
                                                    : QvButton::createButtonWithLayer(kind, "btn.png", "");
        ASSERT_NE(button, nullptr);
        place(button, Vec2(100, 100));
        EXPECT_EQ(button->getButtonCore()->getDisplayedOpacity(), 255) << "a new button shows its picture whole";
        button->setOpacity(100);
        // The picture is a child node whose own opacity stays 255, so its displayed value is 255 *
        // 100 / 255 = 100 only if the button passes its fade down.
        EXPECT_EQ(button->getButtonCore()->getDisplayedOpacity(), 100) << "the fade does not reach the picture";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(button->getSquareColors()[i].a, 0.0f) << "the touch area paints at corner " << i;
        // The corners are checked again after tinting, since a colour change is a second occasion
        // on which they could be filled in.
        button->setColor(cocos2d::Color3B(200, 0, 0));
        EXPECT_EQ(button->getSquareColors()[0].a, 0.0f) << "a coloured button paints its touch area";
        // Clears the spot, so the second kind is tested there alone.
        button->removeFromParent();
    }
}

// Records who was passed as sender. The pointers are not retained and serve only for comparison.
class TapTarget : public cocos2d::Ref {
public:
    void onTap(cocos2d::Ref* sender) { senders.push_back(sender); }
    std::vector<cocos2d::Ref*> senders;
};

TEST_F(TouchControlsTest, ButtonHandlersAndEmptyLinks) {
    // Created with a reference count of 1 and not autoreleased, so the case owns it until the
    // release at the end.
    auto* target = new TapTarget();
    auto* withHandler = QvButton::createButtonWithLayer("h", "btn.png", target,
                                                        static_cast<QvApp::Controls::ButtonHandler>(&TapTarget::onTap));
    auto* noLink = QvButton::createButton("none", "btn.png", "");
    auto* missingPicture = QvButton::createButtonWithLayer("missing", "nowhere.png", "appprotocol://stickers");
    ASSERT_TRUE(withHandler && noLink && missingPicture);
    place(withHandler, Vec2(100, 100));
    place(noLink, Vec2(300, 100));
    place(missingPicture, Vec2(450, 100));
    route("appprotocol://stickers");

    finger.tap(Vec2(100, 100));
    EXPECT_EQ(target->senders, std::vector<cocos2d::Ref*>{withHandler});
    finger.tap(Vec2(300, 100));  // no link: nothing happens
    EXPECT_TRUE(routed.empty());
    finger.tap(Vec2(450, 100));  // a missing picture still leaves the touch area
    EXPECT_EQ(routed.size(), 1u);

    // A click handler may replace itself (it still runs to its end).
    int replaced = 0;
    // The first tap runs the outer handler, which installs the inner one and then adds 1; the
    // second tap runs the inner one and adds 10, giving 11. The increment after the replacement
    // reads the outer handler's captures, so the button has to keep a running handler alive until
    // it returns.
    noLink->onClick([&replaced, noLink] {
        noLink->onClick([&replaced] { replaced += 10; });
        ++replaced;
    });
    finger.tap(Vec2(300, 100));
    finger.tap(Vec2(300, 100));
    EXPECT_EQ(replaced, 11);
    // The button goes first, so no tap can reach the target once it has been released.
    withHandler->removeFromParent();
    target->release();
}

class PageLayer : public QvApp::Common::BaseLayer {
public:
    // The key becomes the node's name, which later shows which page the factory was asked to
    // build.
    static cocos2d::Node* create(const std::string& name) {
        auto* p = new PageLayer();
        p->init();
        p->autorelease();
        p->setName(name);
        return p;
    }
};

TEST_F(TouchControlsTest, PageLinkButtonsNavigate) {
    // No link is routed to the fixture here, so the tap must travel through the program's own
    // handling of the PlayNow link, which asks the factory for this key.
    QvApp::Common::BigFactory::getInstance()->registerwithFactory(
        "PlayGroundPage", [](std::string key, std::string) { return PageLayer::create(key); });
    place(QvButton::createButtonWithLayer("play", "btn.png", ProtocolHandler::PlayNow), Vec2(100, 100));
    finger.tap(Vec2(100, 100));
    // The tap only requests the new scene; the director swaps it in during the frame loop. After
    // that the fixture's scene is no longer the running one, so nothing more is placed in it.
    frames(2);
    auto* page = dynamic_cast<QvApp::Common::BaseScene*>(cocos2d::Director::getInstance()->getRunningScene());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getPageLayer(), nullptr);
    EXPECT_EQ(page->getPageLayer()->getName(), "PlayGroundPage");
    EXPECT_EQ(QvApp::Services::Navigator::getCurrentUri(), ProtocolHandler::PlayNow);
}

TEST_F(TouchControlsTest, TouchableSpriteCallsOncePerTapAndSwallows) {
    std::vector<TouchType> front, behind;
    auto* sprite = TouchableSprite::create([&](cocos2d::Ref*, TouchType t) { front.push_back(t); }, true,
                                           SpriteTouchEffect::Shrink);
    auto* under = TouchableSprite::create(false, SpriteTouchEffect::None);
    under->addClickEventListener([&](cocos2d::Ref*, TouchType t) { behind.push_back(t); });
    // The makers take no picture, and a sprite without a texture has no size that a touch could
    // hit.
    for (auto* s : {sprite, under}) s->setTexture("btn.png");
    place(under, Vec2(100, 100), 1);
    // The higher z order puts this sprite in front, so it is offered the touch before the one at
    // the same place behind it.
    place(sprite, Vec2(100, 100), 2);

    // (10, 5) from the centre lies within the 20 by 10 half size and also within the 19 by 9.5
    // left after shrinking to 0.95, so the lift still counts as inside.
    finger.down(Vec2(110, 105));
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.95f) << "shrinks while pressed";
    finger.up(Vec2(110, 105));
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    // Only the finished tap is reported; the press that began it makes no call.
    EXPECT_EQ(front, std::vector<TouchType>{TouchType::ENDED});
    EXPECT_TRUE(behind.empty()) << "the claimed touch is swallowed";

    finger.down(Vec2(100, 100));  // ends elsewhere: no tap
    finger.up(Vec2(200, 100));
    finger.down(Vec2(200, 100));  // begins elsewhere: no tap
    finger.up(Vec2(100, 100));
    EXPECT_EQ(front.size(), 1u);

    // Dropping the callback does not stop the sprite from claiming touches, so it goes on
    // shielding what lies behind it.
    sprite->removeClickEventListener();
    finger.tap(Vec2(100, 100));
    EXPECT_EQ(front.size(), 1u);
    EXPECT_TRUE(behind.empty()) << "still claimed and swallowed without a callback";

    // Not swallowing: the sprite behind sees the tap too.
    auto* open = TouchableSprite::create([&](cocos2d::Ref* s, TouchType) { static_cast<cocos2d::Node*>(s)->removeFromParent(); },
                                         false, SpriteTouchEffect::Dim);
    open->setTexture("btn.png");
    place(open, Vec2(300, 100), 2);
    auto* under2 = TouchableSprite::create([&](cocos2d::Ref*, TouchType t) { behind.push_back(t); }, true,
                                           SpriteTouchEffect::None);
    under2->setTexture("btn.png");
    place(under2, Vec2(300, 100), 1);
    // Removal happens while the touch is still being delivered, and the sprite behind must get it
    // all the same.
    finger.tap(Vec2(300, 100));  // the front sprite removes itself in its callback
    // Reading the sprite after it removed itself relies on the autorelease pool still holding it;
    // a frame run since its creation would leave the pointer dangling.
    EXPECT_EQ(open->getParent(), nullptr);
    EXPECT_EQ(behind.size(), 1u);

    under->setVisible(false);
    // This one has to be hidden too: while visible it would swallow the tap, and the check would
    // pass without showing anything about the hidden sprite behind it.
    sprite->setVisible(false);
    finger.tap(Vec2(100, 100));
    EXPECT_EQ(behind.size(), 1u) << "hidden sprites take no taps";
}

TEST_F(TouchControlsTest, TogglesFlipOnTapAndReportTheNewState) {
    int flips = 0;
    // The older toggle's callback receives the sender and touch type, so the case asks isOn() for
    // the state; the V2 callback is handed the new state itself.
    auto* toggle = QvApp::Controls::ToggleButton::create("on.png", "off.png", [&](cocos2d::Ref*, TouchType) { ++flips; }, true);
    std::vector<bool> states;
    auto* v2 = QvApp::Controls::ToggleButtonV2::create("on.png", "off.png", [&](bool on) { states.push_back(on); }, false);
    ASSERT_TRUE(toggle && v2);
    EXPECT_EQ(flips, 0);
    EXPECT_TRUE(states.empty()) << "no call at creation";
    // The on picture is 30 by 30 and the off picture 20 by 20, so the sizes prove that each toggle
    // starts in the state it was given.
    EXPECT_EQ(toggle->getContentSize(), cocos2d::Size(30, 30));
    EXPECT_EQ(v2->getContentSize(), cocos2d::Size(20, 20));
    place(toggle, Vec2(100, 100));
    place(v2, Vec2(300, 100));

    finger.tap(Vec2(100, 100));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->getContentSize(), cocos2d::Size(20, 20)) << "shows the off picture";
    EXPECT_EQ(flips, 1);
    finger.tap(Vec2(300, 100));
    finger.tap(Vec2(300, 100));
    // It starts off, so the first tap reports true and the second false: the callback gets the
    // state after the flip.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    // A press that slides off must leave the state alone, so no third report arrives.
    finger.down(Vec2(300, 100));
    finger.up(Vec2(400, 100));
    EXPECT_EQ(states.size(), 2u);
}

// Lets the case change the logo setting between two calls of the same maker.
class ClickableLogoConfig : public QvApp::Common::ConfigurationApp {
public:
    bool isQVBrandingLogoClickable() override { return clickable; }
    bool clickable = false;
};

TEST_F(TouchControlsTest, ButtonMakersSendTheirLinks) {
    for (const char* uri : {"appprotocol://stickers", "appprotocol://page?id=Corvane.ParentPageScene", "appprotocol://moreapps"})
        route(uri);
    ClickableLogoConfig config;
    QvApp::Services::AppManager::get()->setConfigInstance(&config);
    place(Utilities::createStickerButton(), Vec2(50, 50));
    place(Utilities::createParentsControlButton(), Vec2(150, 50));
    place(Utilities::createQVLogoButton(), Vec2(250, 50));
    // The flag turns true after the first logo is made but before either is tapped. The first one
    // must still send nothing, so the setting counts when the button is made and not when it is
    // tapped.
    config.clickable = true;
    place(Utilities::createQVLogoButton(), Vec2(350, 50));
    for (float x : {50, 150, 250, 350}) finger.tap(Vec2(x, 50));
    // The four taps go from left to right, and the logo at 250 leaves no entry, so three links
    // remain in that order.
    EXPECT_EQ(routed, (std::vector<std::string>{"appprotocol://stickers", "appprotocol://page?id=Corvane.ParentPageScene",
                                                "appprotocol://moreapps"}))
        << "the logo links only when the configuration says it is clickable";
    // The manager would otherwise keep pointing at the local configuration after the case ends.
    QvApp::Services::AppManager::get()->setConfigInstance(nullptr);

    int backs = 0;
    cocos2d::Node* back = Utilities::createActivityNavigationMenu([&] { ++backs; });
    ASSERT_NE(back, nullptr);
    // Added directly instead of through place(), because the maker chooses the position and
    // setting another would defeat the checks below. The highest z order keeps it above the
    // buttons already in the scene.
    scene->addChild(back, INT32_MAX);
    cocos2d::Rect box = DomUtils::getWorldBoundingBox(back);
    EXPECT_TRUE(cocos2d::Rect(0, 0, 568, 320).intersectsRect(box));
    // The y axis points up, so top left means a centre with x below 568 / 4 = 142 and y above 320
    // * 0.75 = 240.
    EXPECT_LT(box.getMidX(), 568 / 4.0f);
    EXPECT_GT(box.getMidY(), 320 * 0.75f) << "top left";
    finger.tap(Vec2(box.getMidX(), box.getMidY()));
    EXPECT_EQ(backs, 1);
}

TEST_F(TouchControlsTest, SoundSwitchFlipsAndKeepsTheSoundSetting) {
    auto* audio = QvApp::Services::AudioManager::getInstance();
    auto* user = QvApp::Services::AppManager::get()->getDataStoreManager()->getUser();
    // Sets a known start, as the audio manager is a singleton and may carry a state over from an
    // earlier case.
    audio->setSoundOn(true);
    auto* sound = dynamic_cast<QvApp::Controls::ToggleButtonV2*>(Utilities::createSoundButtonCore());
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isOn());
    place(sound, Vec2(100, 100));
    finger.tap(Vec2(100, 100));
    EXPECT_FALSE(audio->isSoundOn());
    // The tap must reach both the audio manager and the user's stored settings, where the value is
    // kept as text.
    EXPECT_EQ(user->getKey("common_soundEnabled"), "false");
    // A switch made later shows the kept setting.
    auto* again = dynamic_cast<QvApp::Controls::ToggleButtonV2*>(Utilities::createSoundButtonCore());
    EXPECT_FALSE(again->isOn());
    // This taps the first switch, the only one placed in the scene; the later one was made just to
    // read its starting state.
    finger.tap(Vec2(100, 100));
    EXPECT_TRUE(audio->isSoundOn());
    auto* music = dynamic_cast<QvApp::Controls::ToggleButtonV2*>(Utilities::createMusicButtonCore());
    ASSERT_NE(music, nullptr);
    // Only the starting state of the music switch is compared; it is not tapped.
    EXPECT_EQ(music->isOn(), audio->isMusicOn());
}

TEST(QvLabel, EachMakerUsesItsFontFamily) {
    using QvApp::Controls::Fonts;
    using QvApp::Controls::QvLabel;
    // Pairs a finished label with the font its maker should have chosen.
    struct Case {
        cocos2d::Label* label;
        std::string font;
    };
    const std::vector<Case> cases = {
        {QvLabel::createTextLabel("Hello", 20), Fonts::text()},
        {QvLabel::createBoldTextLabel("Hello", 20), Fonts::textBold()},
        {QvLabel::createTitleLabel("Hello", 20), Fonts::title()},
        {QvLabel::createQuizTextLabel("Hello", 20), Fonts::quizText()},
        {QvLabel::createQuizTextBoldLabel("Hello", 20), Fonts::quizTextBold()},
        {QvLabel::createQuizTitleLabel("Hello", 20), Fonts::quizTitle()},
        {QvLabel::createLabel("Hello", "", 20), Fonts::text()},
        {QvLabel::createTextLabelWithDimensions("Hello", 20, cocos2d::Size(200, 60)), Fonts::text()},
        {QvLabel::createBoldTextLabelWithDimensions("Hello", 20, cocos2d::Size(200, 60)), Fonts::textBold()},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(cases[i].label, nullptr);
        EXPECT_EQ(cases[i].label->getTTFConfig().fontFilePath, cases[i].font);
        // A width above 10 shows that the font was loaded and the text laid out, not merely that
        // its path was recorded.
        EXPECT_GT(cases[i].label->getContentSize().width, 10.0f);
        EXPECT_EQ(cases[i].label->getString(), "Hello");
    }
    // Index 7 is the row of the plain text label with dimensions, so a row inserted above it means
    // changing this number.
    EXPECT_EQ(cases[7].label->getContentSize(), cocos2d::Size(200, 60)) << "a label with dimensions has that box";
    // If both names gave the same font, the rows above could not reveal a bold maker using the
    // plain one.
    EXPECT_NE(Fonts::text(), Fonts::textBold());
    // No fixture or frame loop empties the pool in this case, so the autoreleased labels are freed
    // here; the pointers in the table must not be used afterwards.
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

}  // namespace
