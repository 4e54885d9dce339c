/*
 * Builds the two strings that describe a picture slice: the address that has it drawn and the key
 * that pairs it with its hole.
 */
#include "games/matching/PictureSlices.h"

#include "utils/Url.h"

namespace QvApp {
namespace Quiz {
namespace Matching {

std::string sliceUri(const std::string& objectId, int index, int rows, int columns, int opacity, const std::string& border) {
    Common::Url url("potsprite://spriteslice/");
    url.addParam("id", objectId);
    url.addParam("idx", index);
    url.addParam("nrows", rows);
    url.addParam("ncols", columns);
    url.addParam("opacity", opacity);
    url.addParam("border", border);
    return url.getUri();
}

// Index 3 of object "cat" gives "cat3".
std::string sliceKey(const std::string& objectId, int index) { return objectId + std::to_string(index); }

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp
