#pragma once
// Pieces the runner activities share beyond the chrome: the endless scroll of scenery between two
// places, the speed that climbs and falls between two bounds at each launch, the pass of an
// obstacle to a target and back to its start (the hand that shows what a tap does is the
// framework's: framework/TapSign.h; the move times, the seeded shuffle and the blink of a hit are
// the framework's too: framework/ActivityParts.h).

#include <functional>
#include <string>
#include <vector>

#include "framework/TapSign.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace cocos2d {
class Action;
class Node;
}  // namespace cocos2d

namespace QvApp {
namespace Playfold {

// kArmedTag (an obstacle that can hurt) is the framework's: framework/TapSign.h.
inline constexpr int kSpentTag = 987;  // an obstacle that has hurt in its current pass
inline constexpr int kPassTag = 5150;  // an obstacle's pass, while it is on its way

// Moves the node to `end` at `speed` points a second, then forever: a jump to `restart` and a move
// back to `end` (action tag `tag`).
void scrollForever(cocos2d::Node* node, const cocos2d::Vec2& end, const cocos2d::Vec2& restart, float speed, int tag);

// The speed of the next pass: climbs by `step` up to `high`, then falls by `step` to `low`, and so
// on; the turn at each bound takes a change of its own as the activities describe.
struct OscillatingSpeed {
    float value;
    float low;
    float high;
    float step;
    bool rising = true;
    void change();
};

// The node's pass: to `target` at `speed`, back to where it started at once, then `done` (may be
// null). Returns the action (tagged `tag` when not 0).
cocos2d::Action* runPass(cocos2d::Node* node, const cocos2d::Vec2& target, float speed, std::function<void()> done, int tag = 0);

// Whether the obstacle is on its way in a pass tagged kPassTag. An obstacle is not sent again then:
// a pass starts where the obstacle stands and returns it there, so a pass begun on the way would
// bring it back to a place further along each time, until it no longer came into the window.
bool onItsWay(cocos2d::Node* obstacle);

// scrollForever for every node of the layer with the selector; each joins `moving`.
void scrollSelector(cocos2d::Node* layer, const std::string& selector, const cocos2d::Vec2& end, const cocos2d::Vec2& restart,
                    float speed, int tag, std::vector<cocos2d::Node*>& moving);

// The layer speaks the ids in turn, 0.7 s apart (a letter, its sound, its word).
void speakInTurn(cocos2d::Node* layer, const std::vector<std::string>& audioIds);

// Whether the two nodes' drawn pictures touch where they are now: some point of the window where
// both show a pixel of at least half opacity; with a `depth`, points they both draw spread at least
// that many points across both ways. The transparent margins round a picture, and the corners of its
// box, never touch anything. A node that is no sprite with a picture file counts by its box.
bool picturesTouch(cocos2d::Node* a, cocos2d::Node* b, float depth = 0);
// The window's box round the node's drawn pixels (at least half opacity), in `part`: a share of the
// picture's drawn height from its bottom (1: all of it); its whole box for a node that is no sprite
// with a picture file, an empty box when nothing is drawn.
cocos2d::Rect paintedBox(cocos2d::Node* node, float part = 1.0f);
// The edge of a node's drawn picture (pixels of at least half opacity) seen from above or below, one
// window column at a time: for the column from `x0 + i` to `x0 + i + 1` (window points), the top of
// the highest or the bottom of the lowest point drawn in it; NaN where the node draws nothing there.
struct PaintedEdge {
    float x0 = 0;
    std::vector<float> y;
    // The edge at window column `x` (its left side), NaN outside.
    float at(float x) const;
};
enum class EdgeSide { Top, Bottom };
PaintedEdge paintedEdge(cocos2d::Node* node, EdgeSide side);
// How deep a runner and an obstacle must meet for a child to see them meet: a tail's tip brushing a
// bee's wing, a point or two across, is a jump seen to clear.
inline constexpr float kSeenTouch = 3.0f;

// The collision walk: the obstacles in order, stopping at the first one that has already hurt in
// its pass (tag 987); an obstacle whose drawn picture touches the runner's, kSeenTouch deep, is
// marked 987 and handed to `hit`.
void walkObstacles(const std::vector<cocos2d::Node*>& obstacles, cocos2d::Node* runner,
                   const std::function<void(cocos2d::Node*)>& hit);
// The same walk judged on the boxes: an obstacle overlapping `runner` by at least `threshold`
// percent (nodeOverlapPercentage, runner first) hurts.
void walkObstacles(const std::vector<cocos2d::Node*>& obstacles, cocos2d::Node* runner, float threshold,
                   const std::function<void(cocos2d::Node*)>& hit);


}  // namespace Playfold
}  // namespace QvApp
