/*
 * Builds the quiz home page as one tree of nodes: a background scene scaled to cover the window, a
 * header, a footer on plain pages, and the first cluster's strip between them. renderPage drives
 * the rest and uses the heights of header and footer to size the strip's area, so both must be
 * built before it. The configuration decides which parts and effects appear. Footer buttons built
 * as touchable sprites report to onFooterButtonTouched, which runs their URI, and their callbacks
 * hold a reference to this block.
 */
#include "pages/HomeTilesViewBlock.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "controls/ColorPicker.h"
#include "controls/QvButton.h"
#include "controls/QvLabel.h"
#include "controls/TouchableSprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "pages/HomePageArt.h"
#include "pages/HomePageSchemas.h"
#include "resources/ResourceLoader.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/Instrumentation.h"
#include "services/ProtocolHandler.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Page {

using cocos2d::Size;
using cocos2d::Vec2;
namespace AssetStore = Common::AssetStore;
using Common::DomUtils;
using Common::Utilities;
using Controls::div;

namespace {

Common::ConfigurationBase* config() { return Services::AppManager::get()->getConfigInstance(); }

// Changes single bytes only, so letters stored as several bytes in UTF-8 keep their case in the
// default C locale. The cast keeps negative char values out of std::toupper.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A reference to the block held by a button's callback: the block lives as long as its buttons.
std::shared_ptr<HomeTilesViewBlock> holdBlock(HomeTilesViewBlock* block) {
    // This retain is matched by the one release in the deleter. Copies of a callback share the
    // pointer, so the release runs once, when the last copy is gone.
    block->retain();
    return std::shared_ptr<HomeTilesViewBlock>(block, [](HomeTilesViewBlock* b) { b->release(); });
}

// Shared by the hanging lights, the road lights and both footer buttons, so a change here alters
// the pace of all four.
constexpr float kButtonFrameDelay = 0.75f;

}  // namespace

HomeTilesViewBlock::HomeTilesViewBlock() = default;
HomeTilesViewBlock::~HomeTilesViewBlock() = default;

// Returns the finished page without adding it to this block. data may be null or hold no
// components; the page then has its background, header and footer but no strip.
div* HomeTilesViewBlock::renderPage(HomePanelViewData* data) {
    auto* settings = config();
    const Size visible = Utilities::getVisibleSize();
    const Vec2 origin = Utilities::getVisibleOrigin();

    div* root = div::create(visible);
    // With the anchor honoured, the position below is the page's centre: an origin of (0, 20) and
    // a visible size of 480 by 320 put it at (240, 180).
    root->setIgnoreAnchorPointForPosition(false);
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    root->setPosition(origin + Vec2(visible.width / 2, visible.height / 2));

    auto* background = Common::PotpourriSprite::create();
    background->initWithUri(settings->getHomepageBackgroundUri().c_str());
    // The corner anchor makes the scaling below grow the scene up and to the right, so its lower
    // left corner stays on the page's.
    background->setAnchorPoint(Vec2::ZERO);
    // The scene is drawn for the design's shape. On a window of another shape it grows from its
    // foot until it covers the whole page (what it gains goes out over the top of the sky), so no
    // edge of it is stretched out: a stretched edge would carry the road on without its markings.
    const Size scene = background->getContentSize();
    // The larger ratio wins, so both sides are covered. A scene of 480 by 400 on a page of 960 by
    // 640 has ratios 2 and 1.6; at 2 it becomes 960 by 800 and 160 go over the top. A scene
    // without a size keeps scale 1 and avoids a division by zero.
    const float cover = scene.width > 0 && scene.height > 0
                            ? std::max(visible.width / scene.width, visible.height / scene.height)
                            : 1.0f;
    background->setScale(cover);
    root->addChild(background);
    // Must follow initWithUri, because it looks up nodes that belong to the loaded scene.
    animateBackgroundScene(background);

    if (settings->isFireFliesEffectEnabledOnHomepage())
        DomUtils::addFireFlyAnimation(background, AssetStore::Image_Common_firefly);
    if (settings->isFloatingDropsEffectEnabledOnHomepage())
        DomUtils::addFloatingDropsAnimation(background, "app/common/dot_{0}.png", 3);
    if (settings->isChristmasThemeEnabledOnHomepage()) {
        const std::string pattern = "app/background_christmas/hanging_lights_{0}.png";
        // A missing first picture leaves the lights out and the page is built without them.
        if (auto* lights = cocos2d::Sprite::create(Utilities::format(pattern, 1))) {
            // The visible centre, in the scaled scene's own space (the scene's corner is the
            // page's bottom-left corner, at the visible origin).
            lights->setPosition(Vec2(visible.width / 2, visible.height / 2) / cover);
            // As a child of the background the sprite is scaled by cover too. On a page 960 wide
            // with cover 2 it is placed at x 240 and appears at 480.
            background->addChild(lights, 10);
            HomePageArt::runFramesForever(lights, HomePageArt::framePaths(pattern, {1, 2}), kButtonFrameDelay);
        }
    }

    const bool skill = settings->isSkillBasedHomepage();
    div* header = createHeader();
    header->setLocalZOrder(HeaderZOrder);
    root->addChildToTop(header);
    // Read from the finished header, so the strip's area follows whatever height it has.
    const float headerHeight = header->getContentSize().height;

    // Stays 0 on a skill based page, which has no footer, so the strip's area gets that height as
    // well.
    float footerHeight = 0.0f;
    if (!skill) {
        div* wrapper = div::create();
        wrapper->setColor(cocos2d::Color3B(0, 0, 0));
        div* footer = createFooter();
        wrapper->setContentSize(Size(visible.width, footer->getContentSize().height));
        wrapper->addChildToBottom(footer);
        root->addChildToBottom(wrapper);
        wrapper->setLocalZOrder(FooterZOrder);
        footerHeight = wrapper->getContentSize().height;
    }

    if (data && !data->components.empty()) {
        // What remains between header and footer: with a page 320 high, a header of 50 and a
        // footer of 60, the area is 210 high.
        div* area = div::create(Size(visible.width, visible.height - headerHeight - footerHeight));
        // Only the first cluster is shown.
        if (cocos2d::Node* strip = Controls::TemplateFactory::Load(data->components.front()))
            area->addChildInCenter(strip);
        root->addChildToTop(area);
        // Replaces the place given by addChildToTop. On a page 320 high this is y 177.8, a little
        // above the middle at 160.
        if (skill) area->setPosition(Vec2(visible.width / 2, visible.height / 1.8f));
    }

    Common::AppProfiler::getInstance()->markE("AppInit");

    // Both the switch and a non-empty URI are needed, so a page that is switched on but has no
    // picture named skips this layer.
    if (settings->hasSecondaryBgOnHomepage() && !settings->getHomepagSecondaryBackgroundUri().empty()) {
        auto* secondary = Common::PotpourriSprite::create();
        secondary->initWithUri(settings->getHomepagSecondaryBackgroundUri().c_str());
        secondary->setPosition(origin + Vec2(visible.width / 2, visible.height / 2));
        root->addChild(secondary, 10);
    }
    return root;
}

// Finds the moving parts by node name. A scene without a given name just gets no such motion, so
// one method serves every background.
void HomeTilesViewBlock::animateBackgroundScene(cocos2d::Node* background) {
    if (!background) return;
    if (cocos2d::Node* wave = DomUtils::querySelector(background, "rws189_sea_wave"))
        DomUtils::upDownEffect(wave, 1.0f, 4);
    // Each jellyfish name has its own distance and count, so the kinds move differently; nodes
    // that share a name share the motion.
    const struct {
        const char* selector;
        float distance;
        int times;
    } jellyFish[] = {
        {"rws189_jelly_fish_1", 1.2f, 3}, {"rws189_jelly_fish_2", 1.4f, 3}, {"rws189_jelly_fish_3", 1.5f, 4}};
    for (const auto& fish : jellyFish)
        for (cocos2d::Node* node : DomUtils::querySelectorAll(background, fish.selector))
            DomUtils::upDownEffect(node, fish.distance, fish.times);
    for (cocos2d::Node* node : DomUtils::querySelectorAll(background, "rws189_bubble")) DomUtils::boxMotion(node);
    for (const char* cloud : {"rws197_cloud_1", "rws197_cloud_2"})
        for (cocos2d::Node* node : DomUtils::querySelectorAll(background, cloud)) DomUtils::floatForeverMotion(node);
    // The pattern is filled with 1 and 2, and only nodes named for the first picture are animated,
    // switching between the two.
    const auto lightFrames = HomePageArt::framePaths("common/scenes/scene197/rws197_roadlight_{0}.png", {1, 2});
    for (cocos2d::Node* node : DomUtils::querySelectorAll(background, "rws197_roadlight_1"))
        HomePageArt::runFramesForever(node, lightFrames, kButtonFrameDelay);
}

// Fills the header according to the configuration. On a skill based page the title goes to the
// left and other button pictures are used; on a plain page the title is centred.
div* HomeTilesViewBlock::createHeader() {
    auto* settings = config();
    const Size visible = Utilities::getVisibleSize();
    const bool skill = settings->isSkillBasedHomepage();
    const float top = settings->getHomePageHeaderPaddingTop();

    div* header = div::create();
    header->setContentSize(Size(visible.width, HeaderHeight));
    header->setItemMargin(10, 2);
    // Made in either branch below, but attached only at the end and only when stories are enabled.
    cocos2d::Node* sticker = nullptr;
    if (skill) {
        header->setPadding(top, 10, 0, Common::ResourceLoader::getInstance()->isEnMarket() ? 0 : 10);
        sticker = Utilities::createStickerButton(AssetStore::Image_Common_Sticker_Button2);
    } else {
        header->setPadding(top, 10, 0, 10);
        sticker = Utilities::createStickerButton();
    }
    if (settings->hasTitleOnHomePage()) {
        div* title = createTitle();
        if (skill)
            header->addChildToLeft(title);
        else
            header->addChildInCenter(title);
    }
    if (settings->hasParentsControl()) {
        // A skill based page has a fixed picture for this button, while a plain page takes it from
        // the configuration.
        cocos2d::Node* parents = Utilities::createParentsControlButton(skill ? AssetStore::Image_Common_Parents_Button2
                                                                             : settings->getParentsButtonUrl());
        if (parents) header->addChildToRight(parents);
    }
    if (settings->hasQVLogoOnHomePage())
        if (cocos2d::Node* logo = Utilities::createQVLogoButton()) header->addChildToLeft(logo);
    if (settings->isStoryEnabled() && sticker) header->addChildToRight(sticker);
    return header;
}

div* HomeTilesViewBlock::createTitle() {
    auto* settings = config();
    const bool skill = settings->isSkillBasedHomepage();
    div* block = div::create(Size(skill ? 120 : 150, 60));
    auto* texts = Common::ResourceLoader::getInstance();
    // The picture title is for the English market only. This branch returns even if the picture
    // cannot be loaded, and the block is then empty.
    if (texts->isEnMarket() && settings->hasImageTitleOnHomePage()) {
        if (auto* logo = cocos2d::Sprite::create(AssetStore::Image_App_HomePage_logo)) block->addChildInCenter(logo);
        return block;
    }
    const std::string app = Services::AppManager::get()->appName();
    // The app's name is part of the string key: an app called "demo" looks up
    // "apptitle_part1_demo" and "apptitle_part2_demo".
    const std::string line1 = upper(texts->getLocString("apptitle_part1_" + app));
    const std::string line2 = upper(texts->getLocString("apptitle_part2_" + app));
    cocos2d::Label* first = Controls::QvLabel::createTitleLabel(line1, 20);
    first->setColor(Utilities::parseHexColor(Controls::ColorPicker::YELLOW));
    if (skill)
        block->addChildToLeft(first);
    else
        block->addChildInCenter(first);
    if (!line2.empty()) {
        // One line stays in the middle. Two lines move 11 up and 11 down, so a middle of 30 gives
        // 41 and 19, which is 22 apart.
        first->setPositionY(first->getPositionY() + 11);
        cocos2d::Label* second = Controls::QvLabel::createTitleLabel(line2, 20);
        second->setColor(Utilities::parseHexColor(Controls::ColorPicker::MAGENTA));
        if (skill) {
            block->addChildToLeft(second);
            // Takes over the first line's x so that the two lines start from the same place,
            // whatever x the block gave the second.
            second->setPositionX(first->getPositionX());
        } else {
            block->addChildInCenter(second);
        }
        // Has to come after the label was added, since adding it sets the position that is shifted
        // here.
        second->setPositionY(second->getPositionY() - 11);
    }
    return block;
}

// Builds up to two buttons, play and more apps, each with its own switch. With both off the footer
// still has its full height, so the strip's area does not change.
div* HomeTilesViewBlock::createFooter() {
    auto* settings = config();
    const Size visible = Utilities::getVisibleSize();
    div* footer = div::create(Size(visible.width, FooterHeight));
    div* inner = div::create(Size(visible.width, FooterHeight));

    if (settings->hasPlayButtonOnHomepage()) {
        // The animated button is a touchable sprite that needs a callback to run its URI. The
        // plain one is a QvButton that is given the URI itself.
        if (settings->hasAnimatedQuizTimeButtonOnHomepage()) {
            auto self = holdBlock(this);
            const std::string uri = Common::ProtocolHandler::PlayNow;
            auto* play = Controls::TouchableSprite::create(
                [self, uri](cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) {
                    self->onFooterButtonTouched(sender, type, uri);
                },
                true, Controls::SpriteTouchEffect::Dim);
            play->setTexture(AssetStore::Image_Common_HomeBigPlay_Button2);
            play->setName("play");
            inner->addChildInCenter(play);
            // The shift is relative to the centred place, so it must follow addChildInCenter.
            play->setPositionY(play->getPositionY() - 5);
            DomUtils::toAndFroEffect(play);
            runQuizTimeAnimation(play);
        } else if (auto* play = Controls::QvButton::createButtonWithLayer(
                       "play", AssetStore::Image_Common_HomeBigPlay_Button, Common::ProtocolHandler::PlayNow)) {
            inner->addChildInCenter(play);
        }
    }

    if (settings->hasMoreAppsButtonOnHomepage()) {
        std::string image = settings->moreAppsButtonImgUri();
        const bool defaultImage = image.empty();
        // An empty setting selects the standard picture, and defaultImage remembers this for the
        // animation below.
        if (defaultImage) image = AssetStore::Image_Common_moreGames;
        auto self = holdBlock(this);
        const std::string uri = Common::ProtocolHandler::HomePageMoreApps;
        auto* more = Controls::TouchableSprite::create(
            [self, uri](cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) {
                self->onFooterButtonTouched(sender, type, uri);
            },
            true, Controls::SpriteTouchEffect::Dim);
        more->setTexture(image);
        more->setName("moreGames");
        inner->addChildToRightBottom(more);
        more->setPositionX(more->getPositionX() - 40);
        DomUtils::pendulamEffect(more, 3, 3);
        // The frames are pictures of the standard button, so running them on a configured picture
        // would replace it.
        if (defaultImage) runMoreGamesAnimation(more);
    }

    footer->addChildToBottom(inner);
    return footer;
}

void HomeTilesViewBlock::onFooterButtonTouched(cocos2d::Ref* /*sender*/, cocos2d::ui::Widget::TouchEventType type,
                                               std::string uri) {
    // A touch reports its begin, moves and cancel here as well. Acting only on ENDED opens the URI
    // once per tap, and not when the touch is cancelled.
    if (type != cocos2d::ui::Widget::TouchEventType::ENDED) return;
    Common::ProtocolHandler::getInstance()->execute(uri);
}

// Repeating a picture makes it stay longer: with equal time per frame the standard picture shows
// for three quarters of the cycle and the other for one quarter.
void HomeTilesViewBlock::runMoreGamesAnimation(cocos2d::Node* button) {
    HomePageArt::runFramesForever(button,
                                  {AssetStore::Image_Common_moreGames, AssetStore::Image_Common_moreGames,
                                   AssetStore::Image_Common_moreGames, "common/chrome/buttons/more_games_button_2.png"},
                                  kButtonFrameDelay);
}

// The same one to three rhythm as the other button, but the differing picture comes first, so it
// shows at the start of each cycle instead of the end.
void HomeTilesViewBlock::runQuizTimeAnimation(cocos2d::Node* button) {
    HomePageArt::runFramesForever(
        button,
        {"common/chrome/buttons/quiz_time_button_2.png", "common/chrome/buttons/quiz_time_button_1.png",
         "common/chrome/buttons/quiz_time_button_1.png", "common/chrome/buttons/quiz_time_button_1.png"},
        kButtonFrameDelay);
}

}  // namespace Page
}  // namespace QvApp
