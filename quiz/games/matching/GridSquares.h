#pragma once

// The boards of the grid matching quizzes: a square with a grid picture over it (a bordered board of
// rows x columns cells) and the centres of its cells, where the pictures and the draggable piece of
// a round stand.

#include <string>

#include "math/Rect.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Controls {
struct GridSchema;
}
namespace Schema {
class AttributeSpriteSchema;
}
namespace Quiz {
namespace Matching {

struct GridBoard {
    cocos2d::Rect square;
    // The board's picture (a new record; the caller appends it to the round or frees it).
    Schema::AttributeSpriteSchema* picture = nullptr;
    // The cell centres in the grid's order, relative to the square's lower-left corner (common's).
    Controls::GridSchema* cells = nullptr;

    // The centre of cell i in the layer's space.
    cocos2d::Vec2 cell(size_t i) const;
    size_t cellCount() const;
};

// The board of `square` cut into rows x columns cells, in the board's and the cells' colours (six hex
// digits; the grid boards' olive and sand by default).
GridBoard makeGridBoard(const cocos2d::Rect& square, int rows, int columns, const std::string& boardColor = "867F27",
                        const std::string& cellColor = "E0D67D");

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp
