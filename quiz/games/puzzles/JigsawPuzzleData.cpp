/*
 * Reads the picture folder and the list of playable pictures into a new JigsawPuzzleData. It is
 * returned as void*, so the caller has to cast it back to exactly that type before deleting it.
 */
#include "games/puzzles/JigsawPuzzleData.h"

#include <memory>

#include "base/Log.h"
#include "data/CSJsonDictionary.h"

namespace QvApp {
namespace Quiz {

void* parseJigsawPuzzleData(Services::CSJsonDictionary& root) {
    auto* data = new JigsawPuzzleData();
    data->directory = root.getItemStringValue("directory");
    const int count = root.getArrayItemCount("images");
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Services::CSJsonDictionary> entry(root.getSubItemFromArray("images", i));
        JigsawPuzzleImage image;
        if (entry) {
            image.name = entry->getItemStringValue("name");
            image.titleBGColor = entry->getItemStringValue("titleBGColor");
        }
        // A null entry leaves the name empty too, so both cases are skipped here.
        if (image.name.empty()) {
            cocos2d::log("jigsaw puzzle file: image %d names no picture, left out", i);
            continue;
        }
        data->images.push_back(image);
    }
    return data;
}

}  // namespace Quiz
}  // namespace QvApp
