/*
 * Puts catalogue crayons on a quiz layer as its palette and keeps the picked one raised.
 * appendCrayons writes the palette entries, and putBoard has the shared ColorPicker build nodes
 * from them, then decorates them and raises the starting one. Once listenToColorChanges has been
 * called, each colour change leads to highlightCrayon, which lowers the old crayon and raises the
 * new. The crayons are looked up on the layer each time, so the board must be there first, and
 * without a layer nothing happens.
 */
#include "games/literacy/CrayonShelf.h"

#include <cstdlib>

#include "2d/MenuItem.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Controls::ColorPicker;

namespace {
const char* const kCrayonSelector = "menuItem";
const char* const kHighlightSelector = "crayonSelectedHighlight";
const char* const kShadowImage = "common/chrome/quiz/shadow_crayons.png";
const char* const kStripesImage = "common/chrome/quiz/stripes_crayons.png";
}  // namespace

bool CrayonShelf::appendCrayons(Schema::AttributeQuizSchema* record, RealWorld::RealWorldObjectMetaInfoStore* store,
                                const std::string& idPrefix, int count, const Controls::GridSchema* grid,
                                float rotation) {
    if (!record || !store || !grid) return false;
    // Checked before the loop, so a grid that is too small adds nothing and each cell index below
    // is in range.
    if (static_cast<int>(grid->locations.size()) < count) {
        cocos2d::log("CrayonShelf: %d crayons \"%s\" do not fit a grid of %d cells", count, idPrefix.c_str(),
                     static_cast<int>(grid->locations.size()));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // Ids count from 1 and cells from 0: the prefix "c" with a count of 3 puts c1, c2 and c3
        // in cells 0, 1 and 2. If one is missing, the entries before it stay in the record
        // although the result is false.
        const std::string id = idPrefix + Utilities::itos(i + 1);
        Schema::RealWorldObjectSchema* crayon = store->getObject(id);
        if (!crayon) {
            cocos2d::log("CrayonShelf: no catalogue crayon \"%s\"", id.c_str());
            return false;
        }
        auto* entry = new Schema::ColorBoardSchema();
        // The trip through a number normalises the code, so "07" becomes "7".
        entry->colorCode = Utilities::itos(std::atoi(crayon->colorCode.c_str()));
        entry->src_img = crayon->imagePath;
        entry->rotation = rotation;
        entry->scale = 1.0f;
        const cocos2d::Vec2& cell = grid->locations[static_cast<size_t>(i)];
        // Places are cut to whole units: 120.7 becomes 120.
        entry->x = static_cast<float>(static_cast<int>(cell.x));
        entry->y = static_cast<float>(static_cast<int>(cell.y));
        record->colorBoards.push_back(entry);
    }
    return true;
}

void CrayonShelf::putBoard(const std::vector<Schema::ColorBoardSchema*>& records, const Controls::GridSchema* grid) {
    if (!_layer) return;
    if (cocos2d::Node* board = ColorPicker::getInstance()->getColorBoardWithCustomMenu(records, cocos2d::Vec2::ZERO)) {
        if (grid) board->setContentSize(grid->rect.size);
        board->setPositionX(board->getPositionX() - 15);
        _layer->addChild(board, 5000);
    }
    // Both calls search the layer for crayons, so they come after the board is added.
    decorate();
    chooseDefaultColor();
}

std::vector<cocos2d::Node*> CrayonShelf::crayons() const {
    if (!_layer) return {};
    return DomUtils::querySelectorAll(_layer, kCrayonSelector);
}

// The stripes have the higher order and so lie over the shadow. An image that cannot be loaded
// leaves out only its own decoration.
void CrayonShelf::decorate() const {
    for (cocos2d::Node* crayon : crayons()) {
        const cocos2d::Size& size = crayon->getContentSize();
        const cocos2d::Vec2 centre(size.width / 2, size.height / 2);
        if (auto* shadow = cocos2d::Sprite::create(kShadowImage)) {
            shadow->setPosition(centre);
            crayon->addChild(shadow, 1000);
        }
        if (auto* stripes = cocos2d::Sprite::create(kStripesImage)) {
            stripes->setPosition(centre);
            crayon->addChild(stripes, 1001);
        }
    }
}

// The old crayon is lowered before the new one is raised. When both are the same crayon the two
// moves cancel out, so picking it again does not lift it higher.
void CrayonShelf::highlightCrayon(cocos2d::Node* crayon) {
    if (!_layer || !crayon) return;
    if (cocos2d::Node* mark = DomUtils::querySelector(_layer, kHighlightSelector)) mark->removeFromParentAndCleanup(true);
    if (_raised) _raised->setPosition(_raised->getPosition() - _raise);
    crayon->setPosition(crayon->getPosition() + _raise);
    _raised = crayon;
}

void CrayonShelf::onCrayonColorChanged() {
    // The picker's sparkles child tells which crayon was picked.
    for (cocos2d::Node* crayon : crayons())
        if (crayon->getChildByTag(ColorPicker::colorMenuItemSparkelsTag)) highlightCrayon(crayon);
}

void CrayonShelf::chooseDefaultColor() {
    ColorPicker* picker = ColorPicker::getInstance();
    std::string index = picker->getColorIndexFromColor4B(picker->getColor());
    // Nothing picked yet counts as no palette colour, though the picker's resting white is one.
    if (index.empty() || picker->noColorSelected()) {
        picker->setColor(Utilities::parseHexColor4B(ColorPicker::YELLOW));
        // The index of the colour just set, not a number written down beside it.
        index = picker->getColorIndexFromColor4B(picker->getColor());
    }
    // Still empty when the picker has no index for yellow either; then no crayon is raised, and
    // atoi is not given an empty text that it would read as 0.
    if (index.empty()) return;
    const int tag = std::atoi(index.c_str());
    for (cocos2d::Node* crayon : crayons())
        if (crayon->getTag() == tag) {
            highlightCrayon(crayon);
            return;
        }
}

void CrayonShelf::listenToColorChanges() {
    if (!_layer) return;
    // The listener lives as long as the layer, but the lambda holds this shelf, so the shelf must
    // last as long as the layer does.
    auto* listener = cocos2d::EventListenerCustom::create("menuItemColorChanged",
                                                          [this](cocos2d::EventCustom*) { onCrayonColorChanged(); });
    _layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _layer);
}

void CrayonShelf::disableCrayons() const {
    // Only menu items can be disabled, so a matching node of another type is passed over.
    for (cocos2d::Node* crayon : crayons())
        if (auto* item = dynamic_cast<cocos2d::MenuItem*>(crayon)) item->setEnabled(false);
}

}  // namespace Quiz
}  // namespace QvApp
