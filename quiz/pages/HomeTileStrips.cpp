/*
 * Builds six themed variants of a horizontally scrolling strip of home tiles. Each variant's
 * render fills a StripPieces with its own lambdas and passes it, with its theme's measures, to
 * buildStrip, which creates the list, adds the front piece, the tiles and the back piece in that
 * order, and hangs it on the strip. The pieces share a running width and a working height, passed
 * to them by reference. The createTile methods put the tile button into the theme's artwork.
 * render has to come before onEnter, because it sets the listView whose scroll position onEnter
 * restores.
 */
#include "pages/HomeTileStrips.h"

#include <cctype>
#include <functional>

#include "controls/ColorPicker.h"
#include "controls/QvButton.h"
#include "controls/QvLabel.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizManager.h"
#include "pages/HomePageArt.h"
#include "resources/ResourceLoader.h"
#include "schema/PageSchemas.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Page {

using cocos2d::Size;
using cocos2d::Vec2;
using cocos2d::ui::ImageView;
using cocos2d::ui::Layout;
using cocos2d::ui::ListView;
using cocos2d::ui::Widget;
using Common::DomUtils;
using Common::Utilities;
using Controls::div;
using Schema::SmallTileTemplateV2Schema;

//                                                  T       H0      M      S      promos  z   zero→-15
const TileStripTheme HomeTilesListViewBlockV2::Theme{106.66f, 185.25f, 20.0f, 45.0f, true, 0, true};
const TileStripTheme HomeTilesListViewBlockV3::Theme{106.66f, 185.25f, 10.0f, 38.0f, false, 0, true};
const TileStripTheme HomeTilesListViewBlockV4::Theme{106.66f, 185.25f, 10.0f, 25.0f, true, 0, false};
const TileStripTheme HomeTilesListViewBlockV5::Theme{165.83f, 165.83f, 15.0f, 0.0f, true, 0, false};
const TileStripTheme HomeTilesListViewBlockV6::Theme{106.66f, 185.25f, 0.0f, 38.0f, false, 10, true};
// The negative S raises this list by 17, because buildStrip subtracts it from the list's y.
const TileStripTheme HomeTilesListViewBlockV7::Theme{160.0f, 223.0f, 25.0f, -17.0f, true, 10, false};

namespace {

Common::ConfigurationBase* config() { return Services::AppManager::get()->getConfigInstance(); }

// The pieces a theme adds around the common steps of building a strip.
struct StripPieces {
    // Before the first tile; may add to the running width W and set the working height Hw.
    std::function<Widget*(float& width, float& height)> front;
    // After the last tile; may add to W.
    std::function<Widget*(float& width)> back;
    // Required, unlike the others, which are tested before use. The index is the place in the
    // components, skipped ones included: with component 1 null, tiles 0 and 2 stand side by side
    // and V6 paints both purple.
    std::function<Widget*(SmallTileTemplateV2Schema* tile, int index)> tile;
    // Added to the strip after the list, with or without tiles.
    std::function<void(HomeTilesListViewBlock* strip, cocos2d::Node* container)> decoration;
    // Extra configuration of the list right after its gravity is set.
    std::function<void(ListView* list)> configure;
};

// Returns the list, which the strip's node tree owns. Null or empty items give a list without
// tiles, front or back, but the decoration, the rater call and the snow setting still apply.
ListView* buildStrip(HomeTilesListViewBlock* strip, const TileStripTheme& theme, void* items,
                     const StripPieces& pieces) {
    strip->initWithColor(cocos2d::Color4B(255, 255, 255, 0));
    const Size visible = Utilities::getVisibleSize();
    // The list runs from one edge of the window to the other: a side margin would leave a band at
    // each edge where the scrolling tiles are cut off short of the window's edge.
    const Size listSize(visible.width, theme.listHeight);

    auto* container = cocos2d::Node::create();
    auto* list = ListView::create();
    // Tile artwork reaches beyond its item's box (V2's hull ends 65 below it), and clipping could
    // cut it off.
    list->setClippingEnabled(false);
    list->setDirection(cocos2d::ui::ScrollView::Direction::HORIZONTAL);
    list->setTouchEnabled(true);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
    // The list is still empty here, so a configure step cannot look up tiles yet.
    if (pieces.configure) pieces.configure(list);
    list->setContentSize(listSize);
    list->setItemsMargin(theme.itemsMargin);
    list->setPositionY(list->getPositionY() - theme.lowered);
    // The declared type selects the list view overload of addEventListener; V6 registers a scroll
    // view callback on the same list. The strip is captured without a reference, which holds
    // because the list hangs inside the strip.
    ListView::ccListViewCallback onEvent = [strip](cocos2d::Ref* sender, ListView::EventType type) {
        strip->onListViewEvent(sender, type);
    };
    list->addEventListener(onEvent);

    // Sums the tile steps and whatever the front and back pieces add. V2 with three tiles: 20 for
    // the front, 3 * (106.66 + 20) = 379.98, and 20 for the back, together 419.98.
    float width = 0.0f;
    // Starts at the theme's height and may be replaced by the front piece. It sets the height of
    // promotion tiles and of the inner container, while listSize keeps the theme's height.
    float height = theme.listHeight;
    auto* tiles = static_cast<Schema::TileDataSchema*>(items);
    if (tiles && !tiles->components.empty()) {
        if (pieces.front)
            if (Widget* front = pieces.front(width, height)) list->pushBackCustomItem(front);
        // Read once, so all tiles of the strip follow the same setting.
        const bool promotions = config()->isPromotionalTileEnabled();
        for (std::size_t i = 0; i < tiles->components.size(); ++i) {
            Schema::IUIComponentData* component = tiles->components[i];
            auto* tile = component ? static_cast<SmallTileTemplateV2Schema*>(component->data) : nullptr;
            // A null component or one without data is passed over and adds nothing to the width.
            if (!tile) continue;
            Widget* item = nullptr;
            // Whatever is not a quiz tile counts as a promotion and needs both the theme's and the
            // configuration's consent. Otherwise item stays null and the tile is left out, as in
            // V3 and V6, whose themes show no promotions.
            if (tile->templateName == HomeTilesListViewBlock::QuizTileTemplate)
                item = pieces.tile(tile, static_cast<int>(i));
            else if (theme.showsPromotions && promotions)
                item = strip->createPromotionTile(tile, static_cast<int>(theme.tileWidth), static_cast<int>(height));
            if (!item) continue;
            list->pushBackCustomItem(item);
            // The step comes from the theme, not from the item's real size: 165.83 + 15 = 180.83
            // per tile in V5.
            width += theme.tileWidth + theme.itemsMargin;
        }
        if (pieces.back)
            if (Widget* back = pieces.back(width)) list->pushBackCustomItem(back);
    }
    list->setInnerContainerSize(Size(width, height));

    container->addChild(list);
    container->setContentSize(listSize);
    // V6 and V7 use 10, which puts the tiles above their decorations, the track at 9 and the wire
    // at 1.
    if (theme.containerZ != 0)
        strip->addChild(container, theme.containerZ);
    else
        strip->addChild(container);
    strip->setContentSize(container->getContentSize());
    // Runs after the container has its size, because V4 places its crayons by it.
    if (pieces.decoration) pieces.decoration(strip, container);

    // The action belongs to the strip, so the captured pointer lasts as long as the action can
    // run. On a strip not yet in a running scene it stays paused, and the second counts from
    // entering.
    strip->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0f),
                                               cocos2d::CallFunc::create([strip] { strip->showAppRater(); })));
    if (config()->isSnowEffectEnabledOnHomepage()) DomUtils::showSnowEffect(strip);
    return list;
}

// A saved 0 becomes -15 in themes with zeroStartsBefore, which asks for a position before the
// list's start. A saved 40 is used as it is, and so is 0 in V4, V5 and V7. Before render the list
// is null and nothing happens.
void enterStrip(ListView* list, const TileStripTheme& theme) {
    if (!list) return;
    float percent = Services::AppManager::get()->homeListScrollPercent;
    if (theme.zeroStartsBefore && percent == 0.0f) percent = -15.0f;
    list->jumpToPercentHorizontal(percent);
}

std::string upper(std::string s) {
    // std::toupper is undefined for negative values, hence the cast to unsigned char. It works
    // byte by byte, and in the default C locale it leaves the bytes of multi-byte UTF-8 characters
    // alone.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The tile data names the quiz and the title picture in two ways; either serves.
std::string quizOf(const SmallTileTemplateV2Schema* tile) { return tile->quizName.empty() ? tile->id : tile->quizName; }
// titleImage wins when both are set. With both empty the result is empty, and dressTile leaves the
// title out.
std::string titleImageOf(const SmallTileTemplateV2Schema* tile) {
    return tile->titleImage.empty() ? tile->bannerImage : tile->titleImage;
}

// Title (picture in the English market, text elsewhere) and stars of a themed tile. starStyle 0:
// no stars.
void dressTile(Controls::QvButton* button, const SmallTileTemplateV2Schema* tile, bool withTitle, int starStyle) {
    const float buttonWidth = button->getContentSize().width;
    // Stays 0 without a title, which puts the stars 1.5 above the button's bottom edge; a title
    // picture 30 high puts them at 31.5.
    float titleHeight = 0.0f;
    const std::string titleImage = titleImageOf(tile);
    // The picture's name decides for the text too: a tile with a titleId but no picture gets no
    // caption.
    if (withTitle && !titleImage.empty()) {
        auto* picture = ImageView::create(titleImage);
        // The picture is created in all markets because its height places the stars even where the
        // text caption is shown. When not added to the button, it is freed by the autorelease
        // pool.
        titleHeight = picture->getContentSize().height;
        picture->setPosition(Vec2(buttonWidth / 2, titleHeight / 2));
        auto* caption = Layout::create();
        caption->setContentSize(Size(106, 30));
        caption->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Half of 106 by 30 with a centred anchor, so the caption's lower left corner falls on the
        // button's origin, whatever the button's width.
        caption->setPosition(Vec2(53, 15));
        auto* label = Controls::QvLabel::createBoldTextLabel(
            upper(Common::ResourceLoader::getInstance()->getLocString(tile->titleId)), 9);
        // The text wraps at this width; a height of 0 leaves the number of lines open.
        label->setDimensions(106.7f, 0);
        label->setColor(Utilities::parseHexColor(Controls::ColorPicker::BLACK));
        label->setAlignment(cocos2d::TextHAlignment::CENTER, cocos2d::TextVAlignment::CENTER);
        label->setPosition(Vec2(53, 15));
        caption->addChild(label);
        if (Common::ResourceLoader::getInstance()->isEnMarket())
            button->addChild(picture);
        else
            button->addChild(caption);
    }
    if (starStyle == 0) return;
    if (Layout* stars = Quiz::QuizManager::getInstance()->createStarRatingStrip(quizOf(tile), starStyle)) {
        // A Layout is placed by its lower left corner, so half its width is taken off to centre
        // it: a button 106 wide and stars 60 wide give x = 53 - 30 = 23.
        stars->setPosition(Vec2(buttonWidth / 2 - stars->getContentSize().width / 2, titleHeight + 1.5f));
        button->addChild(stars);
    }
}

// A front or back piece: the picture in a layout of its size (z -1).
Layout* pieceLayout(const std::string& image, ImageView*& picture) {
    // The picture is handed back through the reference because the caller still has to position
    // it: an ImageView is placed by its centre, so at the origin it would hang half outside the
    // layout. The layout owns it.
    auto* layout = Layout::create();
    picture = ImageView::create(image);
    layout->setContentSize(picture->getContentSize());
    layout->addChild(picture, -1);
    return layout;
}

// frames must not be empty, since its first entry names the starting picture: "ping_{0}.png" with
// {1, 2, 3} starts on ping_1.png. The result is null when that picture cannot be loaded, so
// callers test it.
cocos2d::Sprite* loopingSprite(const std::string& pattern, const std::vector<int>& frames, float delay) {
    auto* sprite = cocos2d::Sprite::create(Utilities::format(pattern, Utilities::itos(frames.front())));
    if (sprite) HomePageArt::runFramesForever(sprite, HomePageArt::framePaths(pattern, frames), delay);
    return sprite;
}

// A green ping marker before the first tile (V4, V5): zero size, adds nothing to W.
Widget* greenPing(float& /*width*/, float& /*height*/) {
    auto* layout = Layout::create();
    // Even with no size this is a list item, so the first tile stands one items margin further in.
    // The ping draws outside the box.
    layout->setContentSize(Size::ZERO);
    if (auto* ping = cocos2d::Sprite::create("app/common/ping_green.png")) {
        ping->setPosition(Vec2(ping->getContentSize().width / 2, ping->getContentSize().height / 4));
        layout->addChild(ping, 1);
    }
    return layout;
}

// A V4/V5 tile: the button over a shadow, lowered by 4 % of the visible height.
Widget* crayonTile(SmallTileTemplateV2Schema* tile, Controls::QvButton* button, int starStyle) {
    // With a visible height of 320 the drop is 12.8.
    const float drop = 0.04f * Utilities::getVisibleSize().height;
    const Size size = button->getContentSize();
    auto* item = Layout::create();
    // The item keeps the button's own size, so the list spaces tiles as if nothing were lowered
    // and the lowered button overhangs the bottom edge.
    item->setContentSize(size);
    auto* shadow = ImageView::create("app/common/tile_shadow.png");
    // The height of the lowered button's bottom edge, so the shadow is centred on that edge.
    shadow->setPosition(Vec2(size.width / 2, -drop));
    item->addChild(shadow, -1);
    button->setPosition(Vec2(size.width / 2, size.height / 2 - drop));
    item->addChild(button);
    dressTile(button, tile, true, starStyle);
    return item;
}

}  // namespace

// ---- V2: submarine ------------------------------------------------------------------------------

HomeTilesListViewBlockV2::HomeTilesListViewBlockV2() { listView = nullptr; }

// The tile lambda captures this, which is enough because buildStrip calls it before it returns and
// pieces ends with this method.
cocos2d::Node* HomeTilesListViewBlockV2::render(void* data) {
    items = data;
    StripPieces pieces;
    pieces.front = [](float& width, float& height) -> Widget* {
        ImageView* bow = nullptr;
        Layout* layout = pieceLayout("common/scenes/scene189/submarine_front.png", bow);
        const Size s = bow->getContentSize();
        // The 9 moves the bow towards the first tile, and the stern's -9 moves it towards the
        // last, each taking 9 off the margin of 20 between them.
        bow->setPosition(Vec2(s.width / 2 + 9, s.height / 2));
        if (auto* sonar = loopingSprite("common/scenes/scene189/ping_{0}.png", {1, 2, 3}, 0.75f)) {
            // Child positions count from the parent's lower left corner: on a bow of 200 by 100
            // the sonar is centred at (100, 66).
            sonar->setPosition(Vec2(0.5f * s.width, 0.66f * s.height));
            bow->addChild(sonar);
        }
        if (auto* periscope = cocos2d::Sprite::create("common/scenes/scene189/periscope.png")) {
            const Size p = periscope->getContentSize();
            // The centre lies 0.45 of the periscope's height above the bow's top edge, so its
            // lowest 5 % overlaps the bow: 2 of a height of 40.
            periscope->setPosition(Vec2(s.width + 0.25f * p.width, s.height + 0.45f * p.height));
            bow->addChild(periscope, -1);
        }
        width += Theme.itemsMargin;
        // From here on the strip works with the bow's height in place of the theme's 185.25.
        height = s.height;
        return layout;
    };
    pieces.back = [](float& width) -> Widget* {
        ImageView* stern = nullptr;
        Layout* layout = pieceLayout("common/scenes/scene189/submarine_back.png", stern);
        const Size s = stern->getContentSize();
        stern->setPosition(Vec2(s.width / 2 - 9, s.height / 2));
        // The frames run up to 5 and back down to 2, so the loop returns to 1 without a jump.
        if (auto* propeller = loopingSprite("common/scenes/scene189/fan_{0}.png", {1, 2, 3, 4, 5, 4, 3, 2}, 0.1f)) {
            propeller->setPosition(Vec2(0.93f * s.width, 0.5f * s.height));
            stern->addChild(propeller);
        }
        width += Theme.itemsMargin;
        return layout;
    };
    pieces.tile = [this](SmallTileTemplateV2Schema* tile, int index) { return createTile(tile, index); };
    listView = buildStrip(this, Theme, data, pieces);
    return this;
}

// Three layers make a tile: the hull at -1, the button at 0 and the window glass at 2, above the
// button.
Widget* HomeTilesListViewBlockV2::createTile(SmallTileTemplateV2Schema* tile, int /*index*/) {
    Controls::QvButton* button = createTileButton(tile);
    const Size size = button->getContentSize();
    auto* item = Layout::create();
    item->setContentSize(size);
    auto* hull = ImageView::create("common/scenes/scene189/submarin_body_tile.png");
    // Half the hull's height less 65 puts its bottom edge 65 below the item's, whatever the
    // picture's height.
    hull->setPosition(Vec2(size.width / 2, hull->getContentSize().height / 2 - 65));
    item->addChild(hull, -1);
    if (auto* glass = cocos2d::Sprite::create("common/scenes/scene189/glass_window_1.png")) {
        glass->setPosition(Vec2(size.width / 2, glass->getContentSize().height / 2 - 65));
        glass->runAction(HomePageArt::frameAnimate(
            HomePageArt::framePaths("common/scenes/scene189/glass_window_{0}.png", {1, 2, 3, 4, 5}), 0.2f));
        item->addChild(glass, 2);
    }
    button->setPosition(Vec2(size.width / 2, size.height / 2 - 33));
    item->addChild(button);
    dressTile(button, tile, true, 2);
    return item;
}

// Runs on each entry into a scene, so a strip that comes back takes up the saved scroll position
// again.
void HomeTilesListViewBlockV2::onEnter() {
    Controls::ViewBlock::onEnter();
    enterStrip(listView, Theme);
}

// ---- V3: train ----------------------------------------------------------------------------------

HomeTilesListViewBlockV3::HomeTilesListViewBlockV3() { listView = nullptr; }

cocos2d::Node* HomeTilesListViewBlockV3::render(void* data) {
    items = data;
    StripPieces pieces;
    pieces.front = [](float& width, float& height) -> Widget* {
        ImageView* engine = nullptr;
        Layout* layout = pieceLayout("common/scenes/scene197/rws197_train_front.png", engine);
        const Size s = engine->getContentSize();
        // Shifted 9 towards the first carriage, like V2's bow, and lowered by 13.5; the back piece
        // mirrors the shift and shares the lowering.
        engine->setPosition(Vec2(s.width / 2 + 9, s.height / 2 - 13.5f));
        width += Theme.itemsMargin;
        height = s.height;
        return layout;
    };
    pieces.back = [](float& width) -> Widget* {
        ImageView* carriage = nullptr;
        Layout* layout = pieceLayout("common/scenes/scene197/rws197_train_back.png", carriage);
        const Size s = carriage->getContentSize();
        carriage->setPosition(Vec2(s.width / 2 - 9, s.height / 2 - 13.5f));
        if (auto* ping = loopingSprite("common/scenes/scene197/rws197_ping_{0}.png", {1, 2}, 0.3f)) {
            ping->setPosition(Vec2(1.6f * s.width, 0.5f * s.height));
            carriage->addChild(ping, -1);
            // The ping stands beyond the carriage's right edge, so the item is widened to make the
            // list reserve room for it: a carriage 100 wide and a ping 40 wide give 140. Without
            // the ping the item keeps the carriage's size.
            layout->setContentSize(Size(s.width + ping->getContentSize().width, s.height));
        }
        width += Theme.itemsMargin;
        return layout;
    };
    pieces.tile = [this](SmallTileTemplateV2Schema* tile, int index) { return createTile(tile, index); };
    listView = buildStrip(this, Theme, data, pieces);
    return this;
}

// The item has the button's size, while the carriage behind it ends 65 below the item and the
// button itself is lowered by 40.
Widget* HomeTilesListViewBlockV3::createTile(SmallTileTemplateV2Schema* tile, int /*index*/) {
    Controls::QvButton* button = createTileButton(tile);
    const Size size = button->getContentSize();
    auto* item = Layout::create();
    item->setContentSize(size);
    auto* carriage = ImageView::create("common/scenes/scene197/rws197_train_body.png");
    carriage->setPosition(Vec2(size.width / 2, carriage->getContentSize().height / 2 - 65));
    item->addChild(carriage, -1);
    button->setPosition(Vec2(size.width / 2, size.height / 2 - 40));
    item->addChild(button);
    dressTile(button, tile, true, 3);
    return item;
}

void HomeTilesListViewBlockV3::onEnter() {
    Controls::ViewBlock::onEnter();
    enterStrip(listView, Theme);
}

// ---- V4: crayons --------------------------------------------------------------------------------

HomeTilesListViewBlockV4::HomeTilesListViewBlockV4() { listView = nullptr; }

// There is no back piece, so after the marker the width grows by tiles alone. The crayon row is a
// decoration and appears even when there are no tiles.
cocos2d::Node* HomeTilesListViewBlockV4::render(void* data) {
    items = data;
    StripPieces pieces;
    pieces.front = greenPing;
    pieces.tile = [this](SmallTileTemplateV2Schema* tile, int index) { return createTile(tile, index); };
    pieces.decoration = [](HomeTilesListViewBlock* strip, cocos2d::Node* container) {
        auto* purple = cocos2d::Sprite::create("app/common/ping_purple.png");
        auto* single = cocos2d::Sprite::create("app/common/crayon_single.png");
        auto* set = cocos2d::Sprite::create("app/common/crayon_set.png");
        auto* row = div::create();
        row->setPadding(0, 0, 5, 0);
        // The purple ping gives the row its height; without that picture the row is 0 high and the
        // crayons are still added.
        row->setContentSize(Size(Utilities::getVisibleSize().width, purple ? purple->getContentSize().height : 0.0f));
        if (purple) row->addChildToRight(purple);
        if (single) {
            row->addChildToBottom(single);
            // Taken before the single crayon is raised, so the set is placed from the spot the row
            // chose and not from the raised one.
            const Vec2 placed = single->getPosition();
            // Raised by an eighth of its width: 10 for a crayon 80 wide.
            single->setPositionY(placed.y + single->getContentSize().width / 8);
            DomUtils::pendulamEffect(single);
            if (set) {
                set->setPosition(
                    Vec2(placed.x - set->getContentSize().width, placed.y + set->getContentSize().height / 4));
                row->addChild(set);
            }
        }
        // With the theme's list height of 185.25 the row lies about 26.5 below the strip's origin.
        row->setPosition(Vec2(container->getContentSize().width / 2, -container->getContentSize().height / 7));
        strip->addChild(row);
    };
    listView = buildStrip(this, Theme, data, pieces);
    return this;
}

Widget* HomeTilesListViewBlockV4::createTile(SmallTileTemplateV2Schema* tile, int /*index*/) {
    return crayonTile(tile, createTileButton(tile), 1);
}

void HomeTilesListViewBlockV4::onEnter() {
    Controls::ViewBlock::onEnter();
    enterStrip(listView, Theme);
}

// ---- V5: large category tiles -------------------------------------------------------------------

HomeTilesListViewBlockV5::HomeTilesListViewBlockV5() { listView = nullptr; }

// Shares V4's marker and tile build, but has neither a decoration nor a back piece.
cocos2d::Node* HomeTilesListViewBlockV5::render(void* data) {
    items = data;
    StripPieces pieces;
    pieces.front = greenPing;
    pieces.tile = [this](SmallTileTemplateV2Schema* tile, int index) { return createTile(tile, index); };
    listView = buildStrip(this, Theme, data, pieces);
    return this;
}

// Star style 0 makes dressTile stop after the title.
Widget* HomeTilesListViewBlockV5::createTile(SmallTileTemplateV2Schema* tile, int /*index*/) {
    return crayonTile(tile, createTileButton(tile), 0);
}

void HomeTilesListViewBlockV5::onEnter() {
    Controls::ViewBlock::onEnter();
    enterStrip(listView, Theme);
}

// ---- V6: steam train ----------------------------------------------------------------------------

namespace {

// Ties wheelPair, which marks the wheels with it, to the scroll callback in V6's render, which
// finds them by it.
constexpr const char* kWheelSelector = "trainTyers";

// Two wheels of the picture, left and right in a div of the given width.
div* wheelPair(const std::string& image, float width) {
    // Both wheels come from one picture. If it cannot be loaded, the pair is an empty div of
    // height 0, which steamEngine allows for by testing the children.
    auto* left = cocos2d::Sprite::create(image);
    auto* right = cocos2d::Sprite::create(image);
    auto* pair = div::create(Size(width, left ? left->getContentSize().height : 0.0f));
    if (left) {
        DomUtils::setSelector(left, kWheelSelector);
        pair->addChildToLeft(left);
    }
    if (right) {
        DomUtils::setSelector(right, kWheelSelector);
        pair->addChildToRight(right);
    }
    return pair;
}

div* steamEngine() {
    auto* body = cocos2d::Sprite::create("app/common/train_engin_part1.png");
    auto* engine = div::create(body ? body->getContentSize() : Size::ZERO);
    if (body) engine->addChildInCenter(body);
    div* big = wheelPair("app/common/train_engin_tyer_big.png", 105);
    div* small = wheelPair("app/common/train_engin_tyer_small.png", 146);
    const auto& smallWheels = small->getChildren();
    if (!smallWheels.empty()) {
        // wheelPair adds the right wheel after the left, so the last child is the right one.
        cocos2d::Node* rightWheel = smallWheels.back();
        rightWheel->setPositionX(rightWheel->getPositionX() + 11);
    }
    engine->addChildToBottom(big);
    big->setPositionX(big->getPositionX() + 5);
    engine->reset();
    engine->addChildToBottom(small);
    engine->reset();
    if (auto* cab = cocos2d::Sprite::create("app/common/train_engin_part2.png")) {
        engine->addChildToBottom(cab);
        // Moves the cab 10 left and 12 up from the spot the div gave it.
        cab->setPosition(cab->getPosition() + Vec2(-10, 12));
    }
    return engine;
}

// Box and wheels take their colour from the same test, so they match: carriages 0 and 2 are
// purple, carriage 1 is blue.
div* carriage(int index) {
    const bool even = index % 2 == 0;
    auto* box = cocos2d::Sprite::create(even ? "app/common/train_box_purple.png" : "app/common/train_box_blue.png");
    auto* car = div::create(box ? box->getContentSize() : Size::ZERO);
    if (box) car->addChildInCenter(box);
    car->addChildToBottom(wheelPair(even ? "app/common/train_tyer_purple.png" : "app/common/train_tyer_blue.png", 120));
    return car;
}

}  // namespace

HomeTilesListViewBlockV6::HomeTilesListViewBlockV6() { listView = nullptr; }

cocos2d::Node* HomeTilesListViewBlockV6::render(void* data) {
    items = data;
    StripPieces pieces;
    pieces.configure = [](ListView* list) {
        // The callback is stored in the list it captures, so the pointer holds whenever it is
        // called.
        cocos2d::ui::ScrollView::ccScrollViewCallback turnWheels = [list](cocos2d::Ref*,
                                                                          cocos2d::ui::ScrollView::EventType type) {
            using Event = cocos2d::ui::ScrollView::EventType;
            if (type != Event::SCROLLING_BEGAN && type != Event::SCROLLING_ENDED) return;
            // The wheels are looked up at each event because the list has no tiles yet when this
            // callback is registered. The search also covers the engine's wheels, as the front
            // piece is an item of the list.
            for (cocos2d::Node* wheel : DomUtils::querySelectorAll(list, kWheelSelector)) {
                // A turn of -3 degrees every 0.01 s is 300 degrees a second, counterclockwise,
                // whichever way the list is scrolled.
                if (type == Event::SCROLLING_BEGAN)
                    wheel->runAction(cocos2d::RepeatForever::create(cocos2d::RotateBy::create(0.01f, -3.0f)));
                else
                    wheel->stopAllActions();
            }
        };
        list->addEventListener(turnWheels);
    };
    pieces.front = [](float& width, float& height) -> Widget* {
        div* engine = steamEngine();
        const Size s = engine->getContentSize();
        auto* layout = Layout::create();
        layout->setContentSize(s);
        // With the anchor taken into account, the position below is the engine's centre, not its
        // lower left corner.
        engine->setIgnoreAnchorPointForPosition(false);
        engine->setAnchorPoint(Vec2(0.5f, 0.5f));
        engine->setPosition(Vec2(s.width / 2 + 5.5f, s.height / 2 - 13.5f));
        layout->addChild(engine, -1);
        width += Theme.itemsMargin;
        height = s.height;
        return layout;
    };
    pieces.tile = [this](SmallTileTemplateV2Schema* tile, int index) { return createTile(tile, index); };
    pieces.decoration = [](HomeTilesListViewBlock* strip, cocos2d::Node*) {
        if (auto* track = cocos2d::Sprite::create("app/common/train_track.png")) {
            // Centred on the window rather than on the list's content, so the track stays in place
            // while the train scrolls over it.
            track->setPosition(Vec2(Utilities::getWinSize().width / 2 - 5, -27));
            strip->addChild(track, 9);
        }
    };
    listView = buildStrip(this, Theme, data, pieces);
    return this;
}

// The item takes the carriage's size, not the button's as in V2 and V3. dressTile is not called,
// so these tiles get no title or stars from it.
Widget* HomeTilesListViewBlockV6::createTile(SmallTileTemplateV2Schema* tile, int index) {
    div* car = carriage(index);
    const Size size = car->getContentSize();
    auto* item = Layout::create();
    item->setContentSize(size);
    car->setIgnoreAnchorPointForPosition(false);
    car->setAnchorPoint(Vec2(0.5f, 0.5f));
    car->setPosition(Vec2(size.width / 2, size.height / 2 - 32.5f));
    item->addChild(car);
    Controls::QvButton* button = createTileButton(tile);
    // The button's centre lies 19.3 above the carriage's (32.5 - 13.2). Both have z 0, so the
    // button draws on top because it is added later.
    button->setPosition(Vec2(size.width / 2 + 1.2f, size.height / 2 - 13.2f));
    item->addChild(button);
    return item;
}

void HomeTilesListViewBlockV6::onEnter() {
    Controls::ViewBlock::onEnter();
    enterStrip(listView, Theme);
}

// ---- V7: trolleys -------------------------------------------------------------------------------

HomeTilesListViewBlockV7::HomeTilesListViewBlockV7() { listView = nullptr; }

// With neither front nor back piece, the width is the tile steps alone, 3 * (160 + 25) = 555 for
// three tiles, and the height stays at the theme's 223.
cocos2d::Node* HomeTilesListViewBlockV7::render(void* data) {
    items = data;
    StripPieces pieces;
    pieces.tile = [this](SmallTileTemplateV2Schema* tile, int index) { return createTile(tile, index); };
    pieces.decoration = [](HomeTilesListViewBlock* strip, cocos2d::Node*) {
        if (auto* wire = cocos2d::Sprite::create("app/common/chrome_wire.png")) {
            const Size win = Utilities::getWinSize();
            wire->setScaleX(1.2f);
            // Hangs 85 below the window's height, in the strip's coordinates, and stays put while
            // the trolleys scroll. The scale of 1.2 stretches it sideways only.
            wire->setPosition(Vec2(win.width / 2, win.height - 85));
            strip->addChild(wire, 1);
        }
    };
    listView = buildStrip(this, Theme, data, pieces);
    return this;
}

// Even indexes give an orange trolley, odd ones a yellow one. The trolley's picture sets the
// item's size, and the button sits 25 below its centre.
Widget* HomeTilesListViewBlockV7::createTile(SmallTileTemplateV2Schema* tile, int index) {
    auto* trolley =
        ImageView::create(Utilities::format("app/common/chrome_trolley_{0}.png", index % 2 == 0 ? "orange" : "yellow"));
    const Size size = trolley->getContentSize();
    auto* item = Layout::create();
    item->setContentSize(size);
    trolley->setPosition(Vec2(size.width / 2, size.height / 2));
    item->addChild(trolley, -1);
    Controls::QvButton* button = createTileButton(tile);
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->setPosition(Vec2(size.width / 2, size.height / 2 - 25));
    item->addChild(button);
    dressTile(button, tile, true, 1);
    return item;
}

void HomeTilesListViewBlockV7::onEnter() {
    Controls::ViewBlock::onEnter();
    enterStrip(listView, Theme);
}

}  // namespace Page
}  // namespace QvApp
