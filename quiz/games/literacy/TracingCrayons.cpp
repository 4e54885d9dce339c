#include "games/literacy/TracingCrayons.h"

#include <cstdlib>

#include "2d/Node.h"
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
namespace Tracing {

void appendCrayons(Schema::AttributeQuizSchema* quiz, RealWorld::RealWorldObjectMetaInfoStore* store,
                   const std::string& idPrefix, int count, const Controls::GridSchema* grid, float rotation,
                   const char* quizName) {
    if (!quiz) return;
    for (int i = 0; i < count; ++i) {
        const std::string id = idPrefix + Common::Utilities::itos(i + 1);
        auto* crayon = store ? store->getObject(id) : nullptr;
        if (!crayon || !grid || i >= static_cast<int>(grid->locations.size())) {
            cocos2d::log("%s: crayon \"%s\" left out (not in the catalogue or no place for it)", quizName, id.c_str());
            continue;
        }
        auto* entry = new Schema::ColorBoardSchema();
        entry->colorCode = Common::Utilities::itos(std::atoi(crayon->colorCode.c_str()));
        entry->colorValue = crayon->colorValue;
        entry->src_img = crayon->imagePath;
        entry->rotation = rotation;
        entry->scale = 1.0f;
        entry->x = static_cast<float>(static_cast<int>(grid->locations[static_cast<size_t>(i)].x));
        entry->y = static_cast<float>(static_cast<int>(grid->locations[static_cast<size_t>(i)].y));
        quiz->colorBoards.push_back(entry);
    }
}

cocos2d::Node* crayonWithIndex(cocos2d::Node* layer, const std::string& index) {
    if (index.empty()) return nullptr;
    const int tag = std::atoi(index.c_str());
    for (cocos2d::Node* item : Common::DomUtils::querySelectorAll(layer, "menuItem"))
        if (item->getTag() == tag) return item;
    return nullptr;
}

std::string ensureBoardColor(cocos2d::Node* layer, const std::string& fallbackHex) {
    auto* picker = Controls::ColorPicker::getInstance();
    std::string index = picker->getColorIndexFromColor4B(picker->getColor());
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
