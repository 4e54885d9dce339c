/*
 * Copies the quiz file's fields into a new FindDifferencesQuizData, then its sets and their
 * objects in file order.
 */
#include "games/puzzles/FindDifferencesQuizData.h"

#include <memory>

#include "data/CSJsonDictionary.h"

namespace QvApp {
namespace Quiz {

// The pointer is untyped for requestQuizDataWithParser; it must be cast back to
// FindDifferencesQuizData before it is deleted, as deleting a void pointer is undefined.
void* parseFindDifferencesData(Services::CSJsonDictionary& root) {
    auto* data = new FindDifferencesQuizData();
    data->question = root.getItemStringValue("question");
    data->bgMusic = root.getItemStringValue("bgMusic");
    data->directory = root.getItemStringValue("directory");
    data->titleBGColor = root.getItemStringValue("titleBGColor");
    data->isFullBleed = root.getItemBoolvalue("isFullBleed", false);
    const int sets = root.getArrayItemCount("sets");
    for (int i = 0; i < sets; ++i) {
        // The unique_ptr frees the sub-dictionary at the end of each round, after its values have
        // been taken over.
        std::unique_ptr<Services::CSJsonDictionary> entry(root.getSubItemFromArray("sets", i));
        if (!entry) continue;
        DifferenceSet set;
        set.name = entry->getItemStringValue("name");
        set.background = entry->getItemStringValue("background");
        // The fallback of 4 equals the field's own default, so the two should change together.
        set.maxDifference = entry->getItemIntValue("maxDifference", 4);
        const int objects = entry->getArrayItemCount("objects");
        for (int j = 0; j < objects; ++j) {
            std::unique_ptr<Services::CSJsonDictionary> item(entry->getSubItemFromArray("objects", j));
            if (!item) continue;
            DifferenceObject object;
            object.name = item->getItemStringValue("name");
            object.x = item->getItemIntValue("x", 0);
            object.y = item->getItemIntValue("y", 0);
            object.order = item->getItemIntValue("order", 0);
            set.objects.push_back(object);
        }
        data->sets.push_back(set);
    }
    return data;
}

}  // namespace Quiz
}  // namespace QvApp
