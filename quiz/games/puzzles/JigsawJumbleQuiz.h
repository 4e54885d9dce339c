#pragma once
// The jigsaw jumble: a picture cut into four knobbed pieces (two rows of two, each cut by the
// sprite kit's jigsaw mask of its cell, "<kPieceMask>_<row>_<column>": the whole cell, flat on the
// picture's edges, with a knob reaching over each seam to its right or above it that shows the
// neighbour's part of the picture, so the placed pieces show the whole picture) lies shuffled on a
// strip at the right, each piece on a soft shadow; at the
// left stands the jigsaw box with a faint copy of the picture and a dark place for each piece. The
// child drags each piece onto its place; a piece released over its own place with at least 60 %
// overlap snaps in and its shadow plays a short animation; otherwise it goes back to the strip (over
// another place: one wrong attempt, the card sound and one wrong sound). One second after the
// fourth piece the whole picture zooms in its box and the level completes.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Quiz {

// Where the jumble's parts lie in a visible area of (width, height) at `origin`: the strip of
// `strip` points 25 above the bottom, its right edge against the column of the hint and next
// buttons, the box of `box` points centred in the room left of the strip, the picture of `picture`
// points centred in the box.
struct JigsawJumbleLayout {
    cocos2d::Rect stripRect;
    cocos2d::Rect boxRect;
    std::vector<cocos2d::Vec2> slots;   // the four piece places on the strip, top to bottom
    cocos2d::Size slotSize;             // the room of one piece on the strip
    std::vector<cocos2d::Vec2> places;  // centre of the picture's cell k (row k / 2 from the bottom, column k % 2)
    static JigsawJumbleLayout of(const cocos2d::Size& visible, const cocos2d::Vec2& origin, const cocos2d::Size& strip,
                                 const cocos2d::Size& box, const cocos2d::Size& picture);
};

class JigsawJumbleQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr int kRows = 2;
    static constexpr int kColumns = 2;
    // The width kept free at the right edge for the hint and next buttons.
    static constexpr float kButtonColumn = 50.0f;
    static constexpr const char* kBoxImage = "playground/blocks_arrangement/jigsaw_box.png";
    static constexpr const char* kPieceMask = "quizchrome_set1_new_jigsaw_mask";
    static constexpr const char* kPlaceMask = "quizchrome_set1_jigsaw_box_mask";
    static constexpr const char* kStrip = "quizchrome_set1_jigsaw_strip_2";
    static constexpr const char* kShadow = "quizchrome_set1_jigsaw_shadow";
    static constexpr const char* kPieceSelector = "jumblePiece";
    static constexpr const char* kPlaceSelector = "jumblePlace";

    static JigsawJumbleQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onQuizProcessingComplete() override;
    // A piece released over a place that is not its own: the card sound. The framework counts the
    // one wrong attempt and answers with its one wrong sound right after.
    void onIncorrectSpriteDrop(cocos2d::Node* node) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    std::string pictureImagePath;
    std::string pictureObjectId;
    bool pictureShown = false;  // the finished picture has zoomed in its box

private:
    void showCompletedPicture();

    cocos2d::Rect boxRect;
};

}  // namespace Quiz
}  // namespace QvApp
