/*
 * Turns a strip's tile data into a horizontally scrolling list, with one item per tile record or
 * one box per skill group. render sets up the colour layer and hands over to renderTiles, which
 * gets its items from createTile, createPromotionTile and createSkillBox. A tap on a tile stores
 * the list's scroll percent in AppManager before its URI runs, and onEnter jumps back to that
 * percent when the strip is shown again. Buttons made without their picture are collected in
 * _deferredTiles, and visit loads or drops those pictures by their distance from the view before
 * the strip is drawn.
 */
#include "pages/HomeTilesListViewBlock.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "controls/ColorPicker.h"
#include "controls/AppRater.h"
#include "controls/PromotionTileV2.h"
#include "controls/QvListView.h"
#include "controls/QvButton.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "framework/QuizManager.h"
#include "resources/ResourceLoader.h"
#include "schema/PageSchemas.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/ProtocolHandler.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Page {

using cocos2d::Size;
using cocos2d::Vec2;
using Common::DomUtils;
using Common::Utilities;
using Schema::SmallTileTemplateV2Schema;

namespace {

Common::ConfigurationBase* config() { return Services::AppManager::get()->getConfigInstance(); }

// Works byte by byte. The cast to unsigned char is needed because std::toupper is undefined for
// negative values, which bytes of accented UTF-8 text can be where char is signed.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

HomeTilesListViewBlock::HomeTilesListViewBlock() { tileListView = nullptr; }

HomeTilesListViewBlock::~HomeTilesListViewBlock() = default;

// The one source of sizes for both page kinds; renderTiles and createTile each ask for it, so list
// and tiles agree as long as both pass the same flag.
TileListLayout HomeTilesListViewBlock::tileListLayout(bool skillBased) {
    if (skillBased) return {0.0f, 261.0f, 4.0f, 106.66f, 110.0f, "tile_box", Vec2(0.0f, 21.0f), 86.7f};
    // The list reaches both window edges: it clips its tiles, and a margin cut them short of the edge.
    return {0.0f, 176.25f, 20.0f, 106.66f, 110.0f, "tile_shadow", Vec2(7.0f, 7.0f), 106.7f};
}

void HomeTilesListViewBlock::initTransparent() { initWithColor(cocos2d::Color4B(255, 255, 255, 0)); }

cocos2d::Node* HomeTilesListViewBlock::render(void* data) {
    initTransparent();
    return renderTiles(data);
}

// Builds everything in one pass: the list and its items, then the optional scroll buttons, then
// the sizes. Flat components win over groups, so groups are read only when components is empty.
// Null data or two empty vectors leave an empty list.
cocos2d::Node* HomeTilesListViewBlock::renderTiles(void* data) {
    tileData = data;
    auto* settings = config();
    const bool skill = settings->isSkillBasedHomepage();
    const TileListLayout layout = tileListLayout(skill);
    const Size visible = Utilities::getVisibleSize();

    auto* container = cocos2d::Node::create();
    auto* list = cocos2d::ui::ListView::create();
    list->setDirection(cocos2d::ui::ScrollView::Direction::HORIZONTAL);
    list->setTouchEnabled(true);
    list->setBounceEnabled(false);
    list->setScrollBarEnabled(false);
    list->setGravity(cocos2d::ui::ListView::Gravity::CENTER_HORIZONTAL);
    list->setContentSize(Size(visible.width - 2 * layout.sideMargin, layout.listHeight));
    list->setItemsMargin(layout.itemsMargin);
    if (settings->hasScrollingButtonsOnHomepage()) list->setPositionY(list->getPositionY() - 5);
    // Taken after the 5 unit shift above, so the scroll buttons follow it. It is a copy, so the 40
    // unit shift for groups further down does not move them.
    const Vec2 anchorPoint(list->getPositionX() + list->getContentSize().width / 2, list->getPositionY());
    cocos2d::ui::ListView::ccListViewCallback onEvent =
        [this](cocos2d::Ref* sender, cocos2d::ui::ListView::EventType type) { onListViewEvent(sender, type); };
    list->addEventListener(onEvent);

    // The cast from void* is unchecked: callers must pass a TileDataSchema or null.
    auto* tiles = static_cast<Schema::TileDataSchema*>(data);
    float width = 0.0f;
    float tileWidth = layout.tileWidth;
    const bool promotions = settings->isPromotionalTileEnabled();
    if (tiles && !tiles->components.empty()) {
        for (std::size_t i = 0; i < tiles->components.size(); ++i) {
            Schema::IUIComponentData* component = tiles->components[i];
            auto* tile = component ? static_cast<SmallTileTemplateV2Schema*>(component->data) : nullptr;
            // A skipped record still uses up its index, so the mask chosen in createTile follows
            // the place in the data and not the place on screen.
            if (!tile) continue;
            cocos2d::ui::Layout* item = nullptr;
            if (tile->templateName == QuizTileTemplate)
                item = createTile(tile, layout.tileWidth, static_cast<int>(i));
            else if (promotions)
                item = createPromotionTile(tile, 106, static_cast<int>(layout.listHeight));
            // Null means a record that is not a quiz tile while promotions are off, or a promotion
            // that could not be made. It adds neither an item nor width.
            if (!item) continue;
            list->pushBackCustomItem(item);
            // Each item counts its nominal width plus one margin, the last one too: three plain
            // tiles give 3 * (106.66 + 20) = 379.98.
            width += layout.tileWidth + layout.itemsMargin;
        }
    } else if (tiles && !tiles->groups.empty()) {
        list->setPositionY(list->getPositionY() - 40);
        // The scroll buttons are spaced by this variable as well, so it has to hold the grouped
        // width from here on.
        tileWidth = layout.groupedTileWidth;
        for (Schema::TileGroupSchema* group : tiles->groups) {
            if (!group) continue;
            std::vector<cocos2d::Node*> members;
            for (Schema::IUIComponentData* component : group->components) {
                auto* tile = component ? static_cast<SmallTileTemplateV2Schema*>(component->data) : nullptr;
                if (!tile) continue;
                cocos2d::ui::Layout* item = nullptr;
                if (tile->templateName == QuizTileTemplate)
                    item = createTile(tile, tileWidth, -1);
                else if (promotions)
                    item = createPromotionTile(tile, static_cast<int>(tileWidth), static_cast<int>(layout.listHeight));
                if (!item) continue;
                width += tileWidth + layout.itemsMargin;
                members.push_back(item);
            }
            // The box is added even when the group yielded no tiles, so an empty group still shows
            // its background and badge.
            list->pushBackCustomItem(createSkillBox(members, group->skill));
        }
    }
    list->setInnerContainerSize(Size(width, layout.listHeight));
    container->addChild(list);

    if (!skill && settings->hasScrollingButtonsOnHomepage()) {
        auto* forward = Controls::QvButton::createButton("fwdButton", Common::AssetStore::Image_Common_Fwd, "");
        // The callbacks keep a bare pointer to the list. That holds because list and buttons hang
        // under the same container and go together.
        forward->onClick([list] { Controls::QvListView::scrollLeft(list); });
        auto* backward = Controls::QvButton::createButton("bwdButton", Common::AssetStore::Image_Common_Bwd, "");
        backward->onClick([list] { Controls::QvListView::scrollRight(list); });
        // Distance of each button from the list's middle: a tile width of 106.66 gives 106.66 -
        // 21.33 + 3 = 88.33, and the grouped 110 gives 91.
        const float d = tileWidth - tileWidth / 5 + 3;
        const float y = anchorPoint.y - forward->getContentSize().height / 2 - 12;
        forward->setPosition(Vec2(anchorPoint.x + d, y));
        backward->setPosition(Vec2(anchorPoint.x - d, y));
        container->addChild(forward);
        container->addChild(backward);
    }

    // Container and block both take the list's size, because the page centres this block by its
    // content size and a node does not grow with its children.
    container->setContentSize(list->getContentSize());
    addChild(container);
    setContentSize(container->getContentSize());
    // Set last: until this line scrollList() returns null here, and onEnter and placeTilePictures
    // both check for that.
    tileListView = list;
    if (settings->isSnowEffectEnabledOnHomepage()) DomUtils::showSnowEffect(this);
    return this;
}

// Makes the button without its surroundings; createTile adds shadow, caption and stars. The
// picture may be left for later, in which case placeTilePictures decides when it is shown.
Controls::QvButton* HomeTilesListViewBlock::createTileButton(SmallTileTemplateV2Schema* tile) {
    auto* button = Controls::QvButton::createButtonWithDeferredPicture("homeTile", tile->image, tile->uri);
    DomUtils::setData(button, "SmallTileTemplateV2Schema", tile);
    // Only buttons whose picture is still missing are tracked. One that already shows its picture
    // is never dropped by placeTilePictures.
    if (!button->isPictureShown()) _deferredTiles.push_back(button);
    // A tap is the moment the child chooses a tile: keep the place in the list first, then open
    // the tile (which leaves this page).
    const std::string uri = tile->uri;
    // The URI is captured by value, so a tap does not read the tile record again. The list is
    // looked up at tap time through the virtual scrollList(), so a themed strip records its own
    // list.
    button->onClick([this, uri] {
        if (cocos2d::ui::ListView* list = scrollList())
            onListViewEvent(list, cocos2d::ui::ListView::EventType::ON_SELECTED_ITEM_END);
        if (!uri.empty()) Common::ProtocolHandler::getInstance()->execute(uri);
    });
    return button;
}

// The width argument is ignored: the item takes the button's size, which comes from the picture.
// Children added to the button move with it, while the shadow belongs to the item so that it can
// lie behind the button.
cocos2d::ui::Layout* HomeTilesListViewBlock::createTile(SmallTileTemplateV2Schema* tile, float /*width*/, int index) {
    auto* settings = config();
    const bool skill = settings->isSkillBasedHomepage();
    const TileListLayout layout = tileListLayout(skill);

    Controls::QvButton* button = createTileButton(tile);
    const Size buttonSize = button->getContentSize();
    auto* item = cocos2d::ui::Layout::create();
    item->setContentSize(buttonSize);
    button->setPosition(Vec2(buttonSize.width / 2, buttonSize.height / 2));

    if (skill) {
        auto* outline = cocos2d::ui::ImageView::create("common/chrome/app/tile_box_outline.png");
        // The button sits at the middle of an item of its own size, so the same numbers are also
        // the middle in the button's own space, where the outline is placed.
        outline->setPosition(button->getPosition());
        button->addChild(outline, 1000);
    }

    auto* shadow = cocos2d::ui::ImageView::create(Utilities::format("common/chrome/app/{0}.png", layout.shadow));
    // Half the shadow's height less the offset puts its lower edge below the item's: 7 units on a
    // plain page, 21 on a skill page. Only the plain page shifts it sideways, 7 to the right.
    shadow->setPosition(Vec2(buttonSize.width / 2 + layout.shadowOffset.x,
                             shadow->getContentSize().height / 2 - layout.shadowOffset.y));
    item->addChild(shadow, -1);
    item->addChild(button);

    if (settings->isTheamMaskEnabled() && index != -1) {
        // Cycles through three masks: index 0 gives 1, index 4 gives 2, index 5 gives 3. Tiles in
        // groups pass -1 and get no mask.
        const int k = index % 3 + 1;
        cocos2d::log("pllogs  maskIndex is =>>>>> %d", index);
        cocos2d::log("pllogs  maskIndexS is =>>>>> %s", Utilities::itos(k).c_str());
        if (auto* mask = cocos2d::Sprite::create(
                Utilities::format("common/tiles/tile_mask/tile_ice_{0}.png", Utilities::itos(k)))) {
            mask->setPosition(Vec2(mask->getContentSize().width / 2, mask->getContentSize().height / 2));
            DomUtils::setSelector(mask, "maskTile");
            // The highest possible z order keeps the mask above the outline at 1000 and the
            // caption and stars added later.
            button->addChild(mask, INT_MAX);
        }
    }

    // Stays 0 without a banner, which puts the stars 1.5 units above the button's foot. With a
    // banner 30 high they go to 31.5.
    float bannerHeight = 0.0f;
    if (!tile->bannerImage.empty()) {
        auto* banner = cocos2d::ui::ImageView::create(tile->bannerImage);
        bannerHeight = banner->getContentSize().height;
        const float lift = settings->hasAnimatedQuizTimeButtonOnHomepage() ? 1.0f : 0.0f;
        banner->setPosition(Vec2(buttonSize.width / 2, bannerHeight / 2 + lift));

        auto* caption = cocos2d::ui::Layout::create();
        caption->setContentSize(Size(106, 30));
        caption->setAnchorPoint(Vec2(0.5f, 0.5f));
        caption->setPosition(skill ? Vec2(buttonSize.width / 2, 15) : Vec2(53, 15));
        auto* label = Controls::QvLabel::createBoldTextLabel(
            upper(Common::ResourceLoader::getInstance()->getLocString(tile->titleId)), 9);
        // A fixed width with height 0 makes the label wrap long titles and grow downwards as
        // needed instead of running past the tile.
        label->setDimensions(layout.captionWidth, 0);
        label->setColor(Utilities::parseHexColor(Controls::ColorPicker::BLACK));
        label->setAlignment(cocos2d::TextHAlignment::CENTER, cocos2d::TextVAlignment::CENTER);
        label->setPosition(Vec2(53, 15));
        caption->addChild(label);

        // Only one of the two is attached: the banner picture on the English market, the localised
        // title elsewhere. The banner is created in both cases because its height places the
        // stars.
        if (Common::ResourceLoader::getInstance()->isEnMarket())
            button->addChild(banner);
        else
            button->addChild(caption);
    }

    if (cocos2d::ui::Layout* stars = Quiz::QuizManager::getInstance()->createStarRatingStrip(tile->id, 1)) {
        stars->setPosition(Vec2(buttonSize.width / 2 - stars->getContentSize().width / 2, bannerHeight + 1.5f));
        button->addChild(stars);
    }
    return item;
}

// The title goes on a band 7 units in from each side and centred at 83 percent of the height. A
// picture of 100 by 100 gets a band of 86 by 14, reaching from y 76 to 90.
cocos2d::ui::ImageView* HomeTilesListViewBlock::createTileImage(std::string image, std::string title) {
    auto* picture = cocos2d::ui::ImageView::create(image);
    if (Common::ResourceLoader::getInstance()->isEnMarket()) return picture;
    const Size size = picture->getContentSize();
    auto* band = cocos2d::ui::Layout::create();
    band->setContentSize(Size(size.width - 14, size.height * 0.14f));
    band->setAnchorPoint(Vec2(0.5f, 0.5f));
    band->setPosition(Vec2(size.width * 0.5f, size.height * 0.83f));
    auto* label = Controls::QvLabel::createTextLabel(title, 8);
    label->setDimensions(band->getContentSize().width, 0);
    label->setColor(Utilities::parseHexColor(Controls::ColorPicker::CRIMSON));
    label->setAlignment(cocos2d::TextHAlignment::CENTER, cocos2d::TextVAlignment::CENTER);
    label->setPosition(Vec2(band->getContentSize().width / 2, band->getContentSize().height / 2));
    band->addChild(label);
    picture->addChild(band);
    return picture;
}

cocos2d::ui::Layout* HomeTilesListViewBlock::createPromotionTile(SmallTileTemplateV2Schema* tile, int /*width*/,
                                                                 int height) {
    const Common::Url url(tile->uri);
    cocos2d::Node* promotion = Common::PromotionTileV2::create(url.getParam("appId"), url.getParam("tileId"));
    // A height of 0 would make the scale below a division by zero, so it counts as a failure.
    // renderTiles skips the null.
    if (!promotion || promotion->getContentSize().height <= 0) {
        cocos2d::log("HomeTilesListViewBlock::createPromotionTile: no promotion tile for \"%s\"", tile->uri.c_str());
        return nullptr;
    }
    const float scale = static_cast<float>(height) / promotion->getContentSize().height;
    promotion->setScale(scale);
    auto* item = cocos2d::ui::Layout::create();
    // setScale leaves the content size as it was, so the item's width has to be multiplied by
    // hand. A promotion 60 wide and 88 high, fitted to 176, has scale 2 and needs an item 120
    // wide.
    item->setContentSize(Size(promotion->getContentSize().width * scale, static_cast<float>(height)));
    promotion->setPosition(Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
    item->addChild(promotion);
    item->setColor(cocos2d::Color3B(255, 0, 0));
    return item;
}

cocos2d::ui::Layout* HomeTilesListViewBlock::createSkillBox(std::vector<cocos2d::Node*> tiles, std::string skill) {
    auto* box = cocos2d::ui::Layout::create();
    box->setBackGroundImage("common/chrome/app/skill_box.png");
    // The texture size is known only after the background image has been set, so these two lines
    // must keep their order.
    box->setContentSize(box->getBackGroundImageTextureSize());
    const Size size = box->getContentSize();
    const Vec2 origin = box->getPosition();
    float x = 40;
    for (cocos2d::Node* tile : tiles) {
        tile->setPosition(Vec2(x, origin.y + 0.146f * size.height));
        box->addChild(tile, 1000);
        // Steps by 1.4 tile widths, which leaves a gap of 0.4 between tiles: with tiles 100 wide x
        // runs 40, 180, 320. The box does not widen for more tiles.
        x += 1.4f * tile->getContentSize().width;
    }
    // The skill's name is also the picture's name. Without such a picture the box simply has no
    // badge.
    if (auto* badge = cocos2d::Sprite::create(Utilities::format("common/chrome/app/{0}.png", skill))) {
        badge->setPosition(Vec2(origin.x + size.width / 2, origin.y + 0.86f * size.height));
        box->addChild(badge, 1000);
    }
    return box;
}

void HomeTilesListViewBlock::showAppRater() {
    auto* rater = Controls::AppRater::create();
    addChild(rater);
    rater->show();
}

void HomeTilesListViewBlock::onListViewEvent(cocos2d::Ref* sender, cocos2d::ui::ListView::EventType type) {
    if (type != cocos2d::ui::ListView::EventType::ON_SELECTED_ITEM_END) return;
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(sender);
    if (!list) return;
    // Kept in AppManager and not in the block, so the position outlives this page and a newly
    // built strip can read it in onEnter.
    Services::AppManager::get()->homeListScrollPercent = Controls::QvListView::getScrollPercent(list);
}

// Called from visit on every frame while deferred buttons exist. It compares each button's
// horizontal extent with the list's view and switches its picture on, off or leaves it alone.
void HomeTilesListViewBlock::placeTilePictures() {
    cocos2d::ui::ListView* list = scrollList();
    if (!list) {
        // Without a list there is no view to measure against, so every picture is shown.
        for (Controls::QvButton* button : _deferredTiles) button->setPictureShown(true);
        return;
    }
    // The items have their places once the list has laid them out; before the first frame it has not.
    if (!_tilesLaidOut) {
        list->forceDoLayout();
        _tilesLaidOut = true;
    }
    const Vec2 at = list->getInnerContainerPosition();
    // Nothing to do while the list rests. The flag is needed for the first pass, because a list
    // that has not scrolled may already equal the initial _placedAt.
    if (_tilePicturesPlaced && at == _placedAt) return;
    _tilePicturesPlaced = true;
    _placedAt = at;
    const float view = list->getContentSize().width;
    for (Controls::QvButton* button : _deferredTiles) {
        const cocos2d::Rect box = button->getBoundingBox();
        cocos2d::Node* parent = button->getParent();
        if (!parent) continue;
        // Button and list live in different spaces, so the corners go through world space into the
        // list's. There 0 is the view's left edge and view its right edge.
        const float x0 = list->convertToNodeSpace(parent->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY()))).x;
        const float x1 = list->convertToNodeSpace(parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()))).x;
        const float left = std::min(x0, x1), right = std::max(x0, x1);
        // With a view 400 wide, a tile at left 700 is loaded and one at left 1300 is dropped. One
        // at left 900 keeps its state, and this gap stops pictures from being loaded and dropped
        // again on small movements.
        if (right > -view && left < 2 * view)
            button->setPictureShown(true);
        else if (right < -2 * view || left > 3 * view)
            button->setPictureShown(false);
    }
}

void HomeTilesListViewBlock::visit(cocos2d::Renderer* renderer, const cocos2d::Mat4& parentTransform,
                                   uint32_t parentFlags) {
    // Before the tiles are drawn, so a tile scrolled into view never shows a frame without its picture.
    if (!_deferredTiles.empty()) placeTilePictures();
    Controls::ViewBlock::visit(renderer, parentTransform, parentFlags);
}

void HomeTilesListViewBlock::onEnter() {
    Controls::ViewBlock::onEnter();
    // Acts on the base's own list only. The pointer is null if nothing has been rendered, and then
    // the entry changes nothing.
    if (tileListView) tileListView->jumpToPercentHorizontal(Services::AppManager::get()->homeListScrollPercent);
}

}  // namespace Page
}  // namespace QvApp
