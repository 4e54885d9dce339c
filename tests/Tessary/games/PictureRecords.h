#pragma once

#include <set>
#include <string>
#include <unordered_map>

namespace curiola::games {

// What the content build records of a picture of the pack (content-work/facing.json).
struct PictureRecord {
    std::string facing;         // where its front is ("left", "viewer", "none", ...); "" when none is recorded
    bool spins = false;         // drawn to spin (its front turns with it)
    std::set<std::string> own;  // the body parts the picture draws itself
    std::string laid;           // the part it is, laid on another picture
    std::string one;            // of a part that is one of a pair: the side it is drawn at
};

// Every recorded picture by its path under the screen-class folder, read once per process (empty
// when the file is missing or unreadable: the watches that use it then find nothing to judge).
const std::unordered_map<std::string, PictureRecord>& pictureRecords();

// The picture's path in the pack from a texture's file path ("" when it is no file of the pack).
std::string packPath(const std::string& file);

}  // namespace curiola::games
