#pragma once
// The crayons of the tracing quizzes' colour boards: finding a board's crayon by palette index or
// by the colour picker's mark, and keeping the picked colour one that a crayon of the board draws.

#include <string>

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Quiz {
namespace Tracing {

// The board crayon ("menuItem" under `layer`) whose tag is the palette index `index`; null when
// the index is empty or no crayon has it.
cocos2d::Node* crayonWithIndex(cocos2d::Node* layer, const std::string& index);

// When the colour picked is not the colour of one of the board's crayons under `layer` (nothing
// picked yet, or a colour of another board), picks `fallbackHex`, so the crayon shown as chosen is
// the one that draws. Returns the palette index of the colour now picked ("" outside the palette).
std::string ensureBoardColor(cocos2d::Node* layer, const std::string& fallbackHex);

// The board crayon the colour picker marked as picked (its child tagged 51); null when none.
cocos2d::Node* markedCrayon(cocos2d::Node* layer);

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp
