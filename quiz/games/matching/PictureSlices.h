#pragma once

// The slices of a catalogue object's picture that the picture-piece quizzes cut: the sprite kit's
// "potsprite://spriteslice/" drawing of slice `index` of a rows x columns grid over the picture, and
// the "pegholehash" key that binds a slice to its hole (the object's id followed by the index).

#include <string>

namespace QvApp {
namespace Quiz {
namespace Matching {

std::string sliceUri(const std::string& objectId, int index, int rows, int columns, int opacity, const std::string& border);
std::string sliceKey(const std::string& objectId, int index);

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp
