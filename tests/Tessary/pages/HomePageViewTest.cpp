/*
 * Renders the tiles page from hand-built panel data and checks its buttons, layout and
 * backgrounds. A test sets the config switches first, then calls page, which has a
 * HomeTilesViewBlock build the tree and puts it on the scene. Nodes are found by query name or
 * z-order, and buttons are touched directly with world-space points. URIs sent to the PlayNow
 * handler land in opened instead of opening a page. Tests that render more than once empty the
 * scene between passes.
 */
#include <string>
#include <vector>

#include "HomePageTestSupport.h"
#include "controls/QvButton.h"
#include "controls/TouchableSprite.h"
#include "controls/div.h"
#include "framework/QuizFactory.h"
#include "pages/HomePageSchemas.h"
#include "pages/HomeTilesViewBlock.h"

using namespace QvApp;
using cocos2d::Vec2;
using Page::HomeTilesViewBlock;

namespace {

class HomePageViewTest : public curiola::test::HomePageTest {
protected:
    void SetUp() override {
        curiola::test::HomePageTest::SetUp();
        Common::QuizFactory::registerWithBigFactory();
        writeFile("json/tiles/view.json",
                  R"({"tiles": [{"id": "CountItem", "uri": "appprotocol://hometest/?q1=CountItem",
                      "image": "common/tiles/quiz/CountItem.png", "templateName": "smallTileTemplateV2"}]})");
        // viewData points at component and component at cluster, by raw address. They are fixture
        // members declared in the order cluster, component, viewData, so the one that points is
        // destroyed before what it points to.
        cluster.type = "Corvane.HomeTilesListViewBlock";
        cluster.requestUri = "json/tiles/view.json";
        component.templateName = "ClusterWrapperTemplate";
        component.data = &cluster;
        viewData.components.push_back(&component);
        // The handler captures this, so it must not outlive the fixture; the base TearDown
        // unregisters it.
        Common::ProtocolHandler::getInstance()->registerwithProtocolHandler(Common::ProtocolHandler::PlayNow,
                                                                            [this](std::string uri) {
                                                                                opened.push_back(uri);
                                                                                return true;
                                                                            });
    }

    // The page as the panel view renders it, on the scene.
    Controls::div* page() {
        auto* block = new HomeTilesViewBlock();
        Controls::div* root = block->renderPage(&viewData);
        block->release();  // the page's buttons keep what they need
        scene->addChild(root);
        step();
        return root;
    }

    Schema::HomeClusterSchema cluster;
    Schema::IUIComponentData component;
    Page::HomePanelViewData viewData;
    std::vector<std::string> opened;
};

// Local space starts at the node's lower-left corner whatever its anchor, so half the content size
// is the centre: a 40 x 20 node gives (20, 10) before conversion.
Vec2 worldCentre(cocos2d::Node* node) {
    return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
}

}  // namespace

TEST_F(HomePageViewTest, PlayButtonStartsPlayNowOnTouchEnd) {
    config.playButton = true;
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "plain");
        config.animatedPlay = animated;
        // Emptied on each pass, because the final check compares the whole list: a URI left over
        // or sent twice would fail it.
        opened.clear();
        Controls::div* root = page();
        cocos2d::Node* play = Common::DomUtils::querySelector(root, "play");
        ASSERT_NE(play, nullptr);
        const Vec2 centre = worldCentre(play);
        // The switch decides the class of the button: a TouchableSprite when animated, a QvButton
        // when plain. Both branches check that the class matches the switch.
        if (auto* sprite = dynamic_cast<Controls::TouchableSprite*>(play)) {
            ASSERT_TRUE(animated);
            ASSERT_TRUE(sprite->handleTouchBegan(centre));
            EXPECT_TRUE(opened.empty());  // nothing happens while the finger is down
            sprite->handleTouchEnded(centre);
        } else {
            auto* button = dynamic_cast<Controls::QvButton*>(play);
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(animated);
            ASSERT_TRUE(button->handleTouchBegan(centre));
            button->handleTouchEnded(centre);
        }
        EXPECT_EQ(opened, std::vector<std::string>{"appprotocol://page?id=PlayGroundPage&type=play"});
        scene->removeAllChildren();
        step();
    }
}

TEST_F(HomePageViewTest, FooterTouchesOtherThanTheEndDoNothing) {
    // No page is rendered here: the touch callback is called directly with a null sender, so the
    // PlayNow path must work without one.
    auto* block = new HomeTilesViewBlock();
    using Type = cocos2d::ui::Widget::TouchEventType;
    for (Type type : {Type::BEGAN, Type::MOVED, Type::CANCELED})
        block->onFooterButtonTouched(nullptr, type, Common::ProtocolHandler::PlayNow);
    EXPECT_TRUE(opened.empty());
    block->onFooterButtonTouched(nullptr, Type::ENDED, Common::ProtocolHandler::PlayNow);
    EXPECT_EQ(opened.size(), 1u);
    block->release();
}

TEST_F(HomePageViewTest, PageLayoutFollowsTheHomePageKind) {
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    for (bool skill : {false, true}) {
        SCOPED_TRACE(skill ? "skill-based" : "plain");
        config.skillBased = skill;
        config.playButton = true;
        Controls::div* root = page();
        // Header: parents' and sticker buttons; the app shows no title.
        EXPECT_NE(Common::DomUtils::querySelector(root, "parents"), nullptr);
        EXPECT_NE(Common::DomUtils::querySelector(root, "sticker"), nullptr);
        // A skill-based page has no footer (so no play button) and its tile area sits at 1/1.8.
        EXPECT_EQ(Common::DomUtils::querySelector(root, "play") != nullptr, !skill);
        auto tiles = tileButtons(root);
        ASSERT_EQ(tiles.size(), 1u);
        // Climbs from the tile to the direct child of root that holds it, which is taken as the
        // tile area. The tile was found under root, so the climb ends there.
        cocos2d::Node* area = tiles[0];
        while (area->getParent() != root) area = area->getParent();
        // With the stage's visible height of 320, the skill-based area sits at 320 / 1.8, about
        // 177.8. The plain page is checked by height instead: what the header and footer leave.
        if (skill) {
            EXPECT_FLOAT_EQ(area->getPositionX(), visible.width / 2);
            EXPECT_FLOAT_EQ(area->getPositionY(), visible.height / 1.8f);
        } else {
            EXPECT_FLOAT_EQ(area->getContentSize().height,
                            visible.height - HomeTilesViewBlock::HeaderHeight - HomeTilesViewBlock::FooterHeight);
        }
        scene->removeAllChildren();
        step();
    }
}

TEST_F(HomePageViewTest, OnlyTheDefaultMoreGamesPictureAnimates) {
    config.moreApps = true;
    // The empty string stands for the default picture, and *image, its first character, is then
    // zero. That case expects two running actions, the swing and the frame animation; a configured
    // picture expects one.
    for (const char* image : {"", "common/chrome/buttons/more_games_button_2.png"}) {
        SCOPED_TRACE(*image ? "configured picture" : "default picture");
        config.moreAppsImage = image;
        Controls::div* root = page();
        auto* more = dynamic_cast<Controls::TouchableSprite*>(Common::DomUtils::querySelector(root, "moreGames"));
        ASSERT_NE(more, nullptr);
        // The swing always runs; the frame animation only on the default picture.
        EXPECT_EQ(more->getNumberOfRunningActions(), *image ? 1 : 2);
        scene->removeAllChildren();
        step();
    }
}

TEST_F(HomePageViewTest, SecondaryBackgroundNeedsBothTheSwitchAndAPicture) {
    const struct {
        bool enabled;
        const char* uri;
        bool shown;
    } cases[] = {{true, "", false},
                 {false, "common/scenes/scene197/rws197_house.png", false},
                 {true, "common/scenes/scene197/rws197_house.png", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.uri) + (c.enabled ? " on" : " off"));
        config.secondaryBackground = c.enabled;
        config.secondaryBackgroundUri = c.uri;
        Controls::div* root = page();
        // The secondary background is recognised by its z-order of 10 among root's direct
        // children, so another child at that z-order would upset the count.
        int atZ10 = 0;
        for (cocos2d::Node* child : root->getChildren())
            if (child->getLocalZOrder() == 10) ++atZ10;
        EXPECT_EQ(atZ10, c.shown ? 1 : 0);
        scene->removeAllChildren();
        step();
    }
}
