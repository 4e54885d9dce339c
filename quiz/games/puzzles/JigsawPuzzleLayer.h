#pragma once

// The jigsaw puzzle: a picture cut into six pieces (two rows of three). The board on the right
// shows each piece's place darkened; the pieces lie shuffled on grey slots in the tray on the
// left. A piece released over its own place with at least 55 % overlap snaps in; otherwise it
// goes back to its slot (over another place: one wrong attempt). The sixth piece ends the puzzle.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Quiz {

// Where the puzzle's parts lie in a visible area of (width, height) at `origin` for a picture of
// picW x picH points.
struct JigsawLayout {
    cocos2d::Size piece;                   // floor(picW / 3) x floor(picH / 2)
    cocos2d::Vec2 start;                   // lower-left corner of the tray
    std::vector<cocos2d::Rect> cuts;       // texture rectangles: 0-2 the lower band, 3-5 the upper
    std::vector<cocos2d::Vec2> cells;      // board cells (lower-left corners), cell k shows cut k
    std::vector<cocos2d::Vec2> slots;      // tray slots (lower-left corners), before shuffling
    std::vector<cocos2d::Vec2> ornaments;  // arrow, boy and thumbnail (lower-left corners)

    // The vertical margin comes from the picture's height and never falls below the visible area.
    static JigsawLayout of(const cocos2d::Size& visible, const cocos2d::Vec2& origin, float picW, float picH);
};

class JigsawPuzzleLayer : public AttributeBasedQuizLayer {
public:
    static constexpr int kRows = 2;
    static constexpr int kColumns = 3;
    static constexpr int kPieceZOrder = 2147482647;
    static constexpr int kHoleZOrder = 800;
    static constexpr const char* kQuizFile = "JigsawPuzzleQuiz";
    static constexpr const char* kPieceSelector = "jigsawPiece";
    static constexpr const char* kPlaceSelector = "jigsawPlace";

    static JigsawPuzzleLayer* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // A piece released over a place that is not its own: the card sound. The framework counts the
    // one wrong attempt (and answers with its wrong sound) right after.
    void onIncorrectSpriteDrop(cocos2d::Node* node) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    std::string requestedSetId;

private:
    void buildView(Schema::AttributeQuizSchema* quiz);
};

}  // namespace Quiz
}  // namespace QvApp
