#pragma once
// The crayons of the tracing quizzes' colour boards: the board records made from catalogue crayons,
// and finding a board's crayon by palette index or by the colour picker's mark.

#include <string>

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Controls {
struct GridSchema;
}
namespace RealWorld {
class RealWorldObjectMetaInfoStore;
}
namespace Schema {
class AttributeQuizSchema;
}
namespace Quiz {
namespace Tracing {

// One colour-board record per catalogue crayon idPrefix + "1" .. idPrefix + count, appended to the
// record's colorBoards in order: colour code (decimal text), colour value, image, `rotation`,
// scale 1, at the i-th grid location truncated to whole points. A crayon missing from the
// catalogue, or beyond the grid's cells, is left out with a log line naming `quizName`.
void appendCrayons(Schema::AttributeQuizSchema* quiz, RealWorld::RealWorldObjectMetaInfoStore* store,
                   const std::string& idPrefix, int count, const Controls::GridSchema* grid, float rotation,
                   const char* quizName);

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
