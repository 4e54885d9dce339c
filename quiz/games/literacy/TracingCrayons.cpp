/*
 * Links the colour picker's palette index to the crayon nodes of a board: a crayon's tag is the
 * number its index string spells. The board must already be under the layer, since crayons are
 * found by querying it.
 */
#include "games/literacy/TracingCrayons.h"

#include <cstdlib>

#include "2d/Node.h"
#include "controls/ColorPicker.h"
#include "dom/DomUtils.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {
namespace Tracing {

cocos2d::Node* crayonWithIndex(cocos2d::Node* layer, const std::string& index) {
    // atoi turns an empty string into 0, so without this test "no palette colour" would match a
    // crayon tagged 0.
    if (index.empty()) return nullptr;
    const int tag = std::atoi(index.c_str());
    for (cocos2d::Node* item : Common::DomUtils::querySelectorAll(layer, "menuItem"))
        if (item->getTag() == tag) return item;
    return nullptr;
}

std::string ensureBoardColor(cocos2d::Node* layer, const std::string& fallbackHex) {
    auto* picker = Controls::ColorPicker::getInstance();
    std::string index = picker->getColorIndexFromColor4B(picker->getColor());
    // An empty index finds no crayon either, so this one test covers both cases.
    if (!crayonWithIndex(layer, index)) {
        picker->setColor(Common::Utilities::parseHexColor4B(fallbackHex));
        index = picker->getColorIndexFromColor4B(picker->getColor());
    }
    return index;
}

cocos2d::Node* markedCrayon(cocos2d::Node* layer) {
    for (cocos2d::Node* item : Common::DomUtils::querySelectorAll(layer, "menuItem"))
        if (item->getChildByTag(Controls::ColorPicker::colorMenuItemSparkelsTag)) return item;
    return nullptr;
}

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp
