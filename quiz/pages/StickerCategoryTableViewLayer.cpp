/*
 * Draws sticker sets as cards in a horizontally scrolling table, with the layer itself serving as
 * the table's data source and delegate. showInParent builds the background, the top bar and the
 * table, then adds the finished layer to the parent. createTable copies the sets and points
 * categories at the copy, which the table reads back through the count, size and cell callbacks. A
 * cell is put together from the outer box inwards: tableCellAtIndex asks createCategoryContent for
 * the card, which lays out the tiles made by createStickerSprites. Tiles hold raw pointers into
 * the copied sets, so those copies must outlive them.
 */
#include "pages/StickerCategoryTableViewLayer.h"

#include <cmath>

#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "controls/QvButton.h"
#include "controls/QvLabel.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "services/Constants.h"
#include "services/Instrumentation.h"
#include "services/ProtocolHandler.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::extension::TableView;
using cocos2d::extension::TableViewCell;
using Common::Utilities;

const char* const StickerCategoryTableViewLayer::StickerDataKey = "StickerSchema";

namespace {

const char* const kBackground = "common/scenes/scene107/rws107_background.png";
const char* const kOuterBox = "common/chrome/stickerboard/outerBox.png";
const char* const kInnerBox = "common/chrome/stickerboard/innerBox.png";
const char* const kLock = "common/chrome/stickerboard/lockedStickers.png";

// A tile's background; an empty, invisible square when the picture cannot be loaded, so the
// sticker still takes its place in the grid.
cocos2d::Sprite* createTileBackground(const std::string& path) {
    if (!path.empty())
        if (auto* sprite = cocos2d::Sprite::create(path)) return sprite;
    auto* sprite = cocos2d::Sprite::create();
    // Without a texture the sprite has no size of its own; the rect gives it one. The height must
    // not be zero, because createCategoryContent scales each tile by its height.
    sprite->setTextureRect(cocos2d::Rect(0, 0, 60, 60));
    sprite->setOpacity(0);
    return sprite;
}

// The position is in the parent's unscaled content space, so the child stays centred when the
// parent is scaled later, as the tiles are.
void addCentred(cocos2d::Node* parent, cocos2d::Node* child, int z) {
    const cocos2d::Size size = parent->getContentSize();
    child->setPosition(size.width / 2, size.height / 2);
    parent->addChild(child, z);
}

}  // namespace

bool StickerCategoryTableViewLayer::init() { return initWithColor(cocos2d::Color4B(255, 255, 255, 0)); }

void StickerCategoryTableViewLayer::showInParent(cocos2d::Node* parent) {
    if (!parent) return;
    Common::Instrumentation::getInstance()->logEvent(CategoryPageEvent);
    setColor(cocos2d::Color3B::BLACK);
    setOpacity(100);

    const cocos2d::Size w = cocos2d::Director::getInstance()->getWinSize();
    const cocos2d::Size v = Utilities::getVisibleSize();
    if (auto* background = cocos2d::Sprite::create(kBackground)) {
        background->setScale(1.25f);
        // The y position uses the unscaled height while the sprite is scaled around its centre, so
        // the lower edge falls below the layer's origin: a picture 800 high is centred at 400,
        // reaches 500 each way and starts at -100.
        background->setPosition(w.width / 2, background->getContentSize().height / 2);
        addChild(background, 0);
    }

    // The bar sits above the table: the table takes every touch inside its view, so a bar below it
    // could never be tapped.
    auto* bar = Controls::div::create();
    bar->setColor(cocos2d::Color3B::BLACK);
    bar->setContentSize(cocos2d::Size(v.width, 60));
    bar->setItemMargin(10, 2);
    bar->setPadding(0, 10, 0, 10);
    // With the anchor honoured, the position below names the bar's centre. 30 is half the bar's
    // height of 60, so in a visible height of 640 the bar covers 580 to 640, flush with the top.
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    bar->setPosition(v.width / 2, v.height - 30);
    if (auto* home = Controls::QvButton::createButtonWithLayer("play", Common::AssetStore::Image_Common_Button_Home,
                                                               Common::ProtocolHandler::GoHome))
        bar->addChildToLeft(home);
    addChild(bar, 2);

    createTable(QuizManager::getInstance()->getStickerCategories());

    setTag(LayerTag);
    parent->addChild(this, 1);
}

void StickerCategoryTableViewLayer::createTable(const std::vector<StickerCategory>& list) {
    // A std::list never moves its elements when it grows, so item pointers held by tiles of an
    // earlier table stay valid. A vector of lists could reallocate and would not give that
    // guarantee in general.
    _lists.push_back(list);
    categories = &_lists.back();
    const cocos2d::Size v = Utilities::getVisibleSize();
    setContentSize(v);
    setPosition(Utilities::getVisibleOrigin());
    if (_table) _table->removeFromParentAndCleanup(true);
    _table = TableView::create(this, v);
    _table->setDirection(cocos2d::extension::ScrollView::Direction::HORIZONTAL);
    _table->setPosition(cocos2d::Vec2::ZERO);
    _table->setDelegate(this);
    _table->setBounceable(true);
    addChild(_table, 1);
    // By now categories and the direction must be set: the table calls back into this layer for
    // its cells and lays them out along the chosen axis.
    _table->reloadData();
}

ssize_t StickerCategoryTableViewLayer::numberOfCellsInTableView(TableView*) {
    return categories ? static_cast<ssize_t>(categories->size()) : 0;
}

cocos2d::Size StickerCategoryTableViewLayer::tableCellSizeForIndex(TableView*, ssize_t) {
    auto* box = cocos2d::Sprite::create(kOuterBox);
    if (!box || box->getContentSize().height <= 0) return cocos2d::Size::ZERO;
    // The cell is 30 shorter than the visible area, while tableCellAtIndex makes the box 40
    // shorter, and that difference leaves a gap between cards. With a visible height of 640 and a
    // box of 1000 x 800, the cell is 762.5 wide and the box is drawn 750 wide.
    const float scale = (Utilities::getVisibleSize().height - 30) / box->getContentSize().height;
    return box->getContentSize() * scale;
}

void StickerCategoryTableViewLayer::tableCellTouched(TableView*, TableViewCell*) {}

int StickerCategoryTableViewLayer::tileSize(float outerBoxHeight) {
    // The cast drops the fraction, so tiles have whole-number sides: a height of 800 gives 805 / 7
    // = 115, and 700 gives 705 / 7 = 100.
    return static_cast<int>((5 + outerBoxHeight) / GridColumns);
}

const std::string& StickerCategoryTableViewLayer::innerBoxTint(long index) {
    static const std::string* const tints[] = {&Controls::ColorPicker::CYAN, &Controls::ColorPicker::PINK,
                                               &Controls::ColorPicker::CYAN};
    const long n = static_cast<long>(sizeof(tints) / sizeof(tints[0]));
    // Adding n before the second remainder keeps negative indexes in range: -1 gives (-1 + 3) % 3
    // = 2. The cycle is three long, so cards 2 and 3 are both cyan and card 4 is pink.
    return *tints[((index % n) + n) % n];
}

TableViewCell* StickerCategoryTableViewLayer::tableCellAtIndex(TableView* table, ssize_t idx) {
    auto* cell = TableViewCell::create();
    // An index outside the list yields an empty cell rather than null, so the table still has a
    // cell to place.
    if (!categories || idx < 0 || static_cast<std::size_t>(idx) >= categories->size()) return cell;
    const StickerCategory& category = (*categories)[static_cast<std::size_t>(idx)];

    auto* outer = cocos2d::Sprite::create(kOuterBox);
    if (!outer || outer->getContentSize().height <= 0) {
        cocos2d::log("StickerCategoryTableViewLayer: no sticker card picture \"%s\"", kOuterBox);
        return cell;
    }
    const cocos2d::Size v = Utilities::getVisibleSize();
    outer->setScale((v.height - 40) / outer->getContentSize().height);
    outer->setPosition(tableCellSizeForIndex(table, idx).width / 2, v.height / 2);
    outer->setColor(cocos2d::Color3B(50, 50, 50));
    cell->addChild(outer);

    // This is the unscaled size. Children of the box are placed in its own coordinates and inherit
    // its scale, so the card needs no scaling of its own.
    const cocos2d::Size size = outer->getContentSize();
    const cocos2d::Vec2 centre(size.width / 2, size.height / 2);
    cocos2d::Sprite* content = createCategoryContent(category, outer);
    content->setPosition(centre);
    content->setColor(Utilities::parseHexColor("000000"));
    content->setOpacity(0);  // the card's own quad is hidden; its children show
    outer->addChild(content, 2);

    if (auto* inner = cocos2d::Sprite::create(kInnerBox)) {
        inner->setPosition(centre);
        inner->setColor(Utilities::parseHexColor(innerBoxTint(static_cast<long>(idx))));
        outer->addChild(inner, 1);
    }
    return cell;
}

// Works in the outer box's unscaled units. For a box height of 800 the tile side is 115, the card
// is 805 wide, the five rows take 575, the grid starts at (800 - 575) / 2 - 9.5 = 103 and the
// caption sits on top of it at 678.
cocos2d::Sprite* StickerCategoryTableViewLayer::createCategoryContent(const StickerCategory& category,
                                                                      cocos2d::Sprite* outerBox) {
    const float h = outerBox ? outerBox->getContentSize().height : 0.0f;
    const float s = static_cast<float>(tileSize(h));

    auto* grid = cocos2d::Sprite::create();
    // Opacity does not cascade to children by default in cocos2d-x, so this hides the grid's own
    // quad and leaves the tiles visible.
    grid->setOpacity(0);
    int column = 0;
    // Rows are filled from the top, while y grows upwards. With a side of 115 the first row is at
    // 460 and the fifth at 0; a 36th tile would start a row at -115.
    float rowY = (GridRows - 1) * s;
    for (cocos2d::Sprite* tile : createStickerSprites(category)) {
        tile->setAnchorPoint(cocos2d::Vec2::ZERO);
        const float tileHeight = tile->getBoundingBox().size.height;
        // Only the height decides the scale, so a 60 x 60 placeholder becomes 115 x 115 but a
        // wider picture would reach into the next column. The check avoids dividing by zero.
        if (tileHeight > 0) tile->setScale(s / tileHeight);
        tile->setPosition(column * s, rowY);
        grid->addChild(tile);
        if (++column == GridColumns) {
            column = 0;
            rowY -= s;
        }
    }
    grid->setTextureRect(cocos2d::Rect(0, 0, GridColumns * s, GridRows * s));
    grid->setAnchorPoint(cocos2d::Vec2::ZERO);
    const float gridY = (h - GridRows * s) / 2 - 9.5f;
    grid->setPosition(0, gridY);

    auto* card = cocos2d::Sprite::create();
    card->setTextureRect(cocos2d::Rect(0, 0, GridColumns * s, h));

    if (cocos2d::Label* title = Controls::QvLabel::createTitleLabel(category.caption, 22)) {
        title->setColor(Utilities::parseHexColor("e6e6e6"));
        title->setAnchorPoint(cocos2d::Vec2::ZERO);
        const cocos2d::Size labelSize = title->getContentSize();
        auto* holder = cocos2d::Sprite::create();
        holder->setTextureRect(cocos2d::Rect(0, 0, labelSize.width, labelSize.height));
        holder->setOpacity(0);
        holder->setAnchorPoint(cocos2d::Vec2::ZERO);
        holder->addChild(title);
        // Centres the caption over the grid: with a grid width of 805 and a label 205 wide, the
        // left edge is at 300.
        holder->setPosition((GridColumns * s - labelSize.width) / 2, gridY + GridRows * s);
        card->addChild(holder, 2);
    }
    card->addChild(grid);
    return card;
}

std::vector<cocos2d::Sprite*> StickerCategoryTableViewLayer::createStickerSprites(const StickerCategory& category) {
    std::vector<cocos2d::Sprite*> tiles;
    // A negative tag means the overlay gets none. When the overlay picture cannot be loaded, the
    // tile is still added, with its background and its item.
    const auto addTile = [&tiles](const StickerItem& item, const char* overlay, int z, int tag) {
        cocos2d::Sprite* tile = createTileBackground(item.background);
        if (auto* top = cocos2d::Sprite::create(overlay)) {
            if (tag >= 0) top->setTag(tag);
            addCentred(tile, top, z);
        }
        tile->setAnchorPoint(cocos2d::Vec2::ZERO);
        // The tile lives in a cell of this layer's table; the item in a list the layer keeps.
        Common::DomUtils::setData(tile, StickerDataKey, const_cast<StickerItem*>(&item));
        tiles.push_back(tile);
    };
    // Both loops must bind by reference, because addTile stores the item's address. A copy would
    // leave the tile pointing at a dead loop variable, and a category outside the layer's kept
    // lists would have to outlive the tiles itself.
    for (const StickerItem& item : category.earned) addTile(item, item.image.c_str(), 1, -1);
    for (const StickerItem& item : category.unearned) addTile(item, kLock, 2, LockTag);
    return tiles;
}

}  // namespace Quiz
}  // namespace QvApp
