#pragma once
// Pieces the arcade activities share beyond the activity chrome: the points tile (a label on a
// plain, usually invisible rectangle, unlike the chrome's board with a picture), the snow of
// pictures that falls at the end of a game, the life board (an icon, an "X" and the count), how far
// apart two colours look, and the registry of the file-level round state that spans the layers of
// one game.

#include <functional>
#include <string>
#include <vector>

#include "base/Types.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
class ParticleSnow;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Playfold {
namespace Arcade {

// ---- the points tile

// The points tile: a plain rectangle as wide as its label plus 20 and as high as it, drawn in
// `backgroundColour` (six hex digits; "" keeps white) at `opacity` (0 to 255), with the quiz text
// label of `text` at `fontSize` in `textColour` ("" is black) centred on it, selector "pLabel". The
// tile's anchor is its lower-left corner. Null (and a log line) when no label can be made.
cocos2d::Sprite* createScoreLabel(const std::string& text, const std::string& backgroundColour, int opacity, int fontSize,
                                  const std::string& textColour);
// The points tile on `board`: at ((board width - tile width) / 2, yShare x board height) in the
// board's space, selector "pointsLabel". The tile, or null when it cannot be made.
cocos2d::Sprite* addPointsTile(cocos2d::Node* board, const std::string& text, const std::string& backgroundColour, int opacity,
                               int fontSize, const std::string& textColour, float yShare);
// The label "pLabel" inside the node "pointsLabel" of `root` shows the decimal `points`. False
// when there is no such label.
bool showPoints(cocos2d::Node* root, unsigned points);

// ---- the end snow

// The snow of the end of a game: an engine ParticleSnow of 200 particles, life 4 s (variance 1),
// `startSize`, gravity (0, -50), speed 200 (variance 20), opacity 255, the emission rate of the
// particles over the life, the picture `texture` (through the texture cache), at `at` in the
// parent's space, added to `parent` at local z order `localZ`, selector "endSnow". Null (and a log
// line) when the picture is missing: the game ends without its snow.
cocos2d::ParticleSnow* addEndSnow(cocos2d::Node* parent, const std::string& texture, const cocos2d::Vec2& at, float startSize,
                                  int localZ);

// ---- the life board

// The look of a life board.
struct LifeBoardStyle {
    std::string boardImage;   // the board's picture; its size is the board's size
    bool showBoard = true;    // false: a board without picture, sized to `boardImage`
    std::string icon;         // the life icon
    std::string colour;       // the colour of the "X" and of the count (six hex digits)
    int fontSize = 15;
    bool bold = false;        // bold quiz text labels instead of plain ones
    // Where the count stands along x: a multiple of the icon width from the icon's centre; 0 or
    // less puts its right edge at 0.9 of the board's width.
    float countAfterIcon = 0;
};
// The life board at `at` (the board's centre, in the layer's space) on `layer` at z 500: the icon at
// (0.5 x icon width + 0.1 x board width, half the board's height), the "X" one icon width right of
// the icon's centre, and the count (selector "lives") showing `lives`. The board, or null (and a
// log line) when its picture is missing.
cocos2d::Node* addLifeBoard(cocos2d::Node* layer, const LifeBoardStyle& style, const cocos2d::Vec2& at, unsigned lives);
// The count "lives" of `root` shows `lives`. False when there is no such label.
bool showLives(cocos2d::Node* root, unsigned lives);

// ---- the end of a round

// A picture faded in over 2 s at `at` on `layer` (z `z`, selector `selector`): the success or failure
// panel of a round. Null (and a log line) when the picture is missing.
cocos2d::Sprite* fadeInPanel(cocos2d::Node* layer, const std::string& image, const std::string& selector, const cocos2d::Vec2& at, int z);
// The layer speaks the audio ids in turn, each after a pause of `pause` seconds (and one more pause
// after the last when `pauseAfterLast`).
void speakAfterPauses(cocos2d::Node* layer, const std::vector<std::string>& audioIds, float pause, bool pauseAfterLast);
// The frame numbers from `from` to `to`, counting down when `to` is the smaller.
std::vector<int> frameRange(int from, int to);

// ---- colours

// How different two colours look to the eye: the CIEDE2000 colour difference of the two sRGB
// colours (white point D65). About 1 is the smallest difference anyone sees; colours some 30 apart
// are ones a child calls by different names.
float colourDifference(const cocos2d::Color3B& a, const cocos2d::Color3B& b);
// The CIEDE2000 difference of two CIELAB colours (L*, a*, b* each).
double labDifference(double l1, double a1, double b1, double l2, double a2, double b2);

// ---- the file-level round state

// The state of a game that spans its layers (a round is a fresh layer) lives in the activity's
// source file for the whole process. Each file registers how its state returns to that of a fresh
// process with one of these at file scope; resetArcadeRoundState() (include/Playfold/ArcadeRoundState.h)
// runs them all. Only tests call it: the app never resets a game behind a child's back.
class RoundStateReset {
public:
    explicit RoundStateReset(std::function<void()> reset);
};

}  // namespace Arcade
}  // namespace Playfold
}  // namespace QvApp
