/*
 * Builds the board's picture record first, then derives the cell centres from that picture's own
 * URI, so both come from one description of the grid.
 */
#include "games/matching/GridSquares.h"

#include "controls/LayoutHelper.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "schema/AttributeSpriteSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"

namespace QvApp {
namespace Quiz {
namespace Matching {

cocos2d::Vec2 GridBoard::cell(size_t i) const {
    // Needs non-null cells; at() throws on an index past the end. A corner at (100, 50) and a
    // location of (30, 20) give (130, 70).
    return cocos2d::Vec2(square.getMinX(), square.getMinY()) + cells->locations.at(i);
}

// Zero when cells is null, so a loop bounded by this count never makes cell() dereference it.
size_t GridBoard::cellCount() const { return cells ? cells->locations.size() : 0; }

GridBoard makeGridBoard(const cocos2d::Rect& square, int rows, int columns, const std::string& boardColor,
                        const std::string& cellColor) {
    GridBoard board;
    board.square = square;
    board.picture = AttributeBasedQuizLayer::createGridSpriteSchema(square, rows, columns, boardColor, cellColor);
    Common::Url url(board.picture->imageUri);
    board.cells = Common::PotpourriSprite::getGridLocations(&url);
    return board;
}

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp
