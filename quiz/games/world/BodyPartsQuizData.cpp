/*
 * Turns the body-parts JSON into plain structs. The root parser reads the scalar fields, then
 * sends each set's objects and the four top-level lists through the same item parser, so a set's
 * part and a dress carry the same fields and the same x adjustment. Parsing reports no empty list
 * itself; firstEmptyList is the check to run before an item is drawn from the result.
 */
#include "games/world/BodyPartsQuizData.h"

#include <memory>

#include "data/CSJsonDictionary.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Services::CSJsonDictionary;

std::vector<BodyPartsItem> parseBodyPartsItems(const CSJsonDictionary& dictionary, const std::string& key) {
    const float adjustment = Common::Utilities::getVisibleWidthAdjustmentFactor();
    std::vector<BodyPartsItem> items;
    const int count = dictionary.getArrayItemCount(key);
    for (int i = 0; i < count; ++i) {
        // The unique_ptr owns the element for one turn of the loop. A skipped element leaves no
        // gap, so the result can be shorter than count and its indexes need not match the file's.
        std::unique_ptr<CSJsonDictionary> element(dictionary.getSubItemFromArray(key, i));
        if (!element) continue;
        BodyPartsItem item;
        item.imgSrc = element->getItemStringValue("imgSrc");
        item.audioId = element->getItemStringValue("audioId");
        item.height = element->getItemIntValue("height", 0);
        item.width = element->getItemIntValue("width", 0);
        // Only x is shifted: a file x of 100 with an adjustment of 40 is stored as 140, and a
        // missing x as 40.
        item.x = element->getItemFloatValue("x", 0.0f) + adjustment;
        item.y = element->getItemFloatValue("y", 0.0f);
        item.zIndex = element->getItemIntValue("zIndex", 0);
        items.push_back(std::move(item));
    }
    return items;
}

void* parseBodyPartsQuizData(CSJsonDictionary& root) {
    auto* data = new BodyPartsQuizData();
    data->isFullBleed = root.getItemBoolvalue("isFullBleed", false);
    data->background = root.getItemStringValue("background");
    data->question = root.getItemStringValue("question");
    data->bgMusic = root.getItemStringValue("bgMusic");
    const int count = root.getArrayItemCount("sets");
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CSJsonDictionary> element(root.getSubItemFromArray("sets", i));
        if (!element) continue;
        BodyPartsSet set;
        set.id = element->getItemStringValue("id");
        set.objects = parseBodyPartsItems(*element, "objects");
        data->sets.push_back(std::move(set));
    }
    data->dresses = parseBodyPartsItems(root, "dresses");
    data->hairs = parseBodyPartsItems(root, "hairs");
    data->eyes = parseBodyPartsItems(root, "eyes");
    data->specs = parseBodyPartsItems(root, "specs");
    return data;
}

std::string BodyPartsQuizData::firstEmptyList() const {
    if (sets.empty()) return "sets";
    if (eyes.empty()) return "eyes";
    if (hairs.empty()) return "hairs";
    if (specs.empty()) return "specs";
    if (dresses.empty()) return "dresses";
    return "";
}

}  // namespace Quiz
}  // namespace QvApp
