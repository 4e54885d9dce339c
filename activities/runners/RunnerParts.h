#pragma once
// Pieces the runner activities share beyond the chrome: the endless scroll of scenery between two
// places, the speed that climbs and falls between two bounds at each launch, the pass of an
// obstacle to a target and back to its start, and the hand that shows what a tap does (the move
// times, the seeded shuffle and the blink of a hit are the framework's: framework/ActivityParts.h).

#include <functional>
#include <string>
#include <vector>

#include "math/Vec2.h"

namespace cocos2d {
class Action;
class Node;
}  // namespace cocos2d

namespace QvApp {
namespace Playfold {

inline constexpr int kArmedTag = 789;  // an obstacle that can hurt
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

// The sign of what a tap does. Nothing in a runner says that a tap makes the runner jump, climb or
// change lane: a hand, pointing down, taps at the place the runner goes on a tap. It shows from the
// start until the first tap, and again when the child has not tapped for a few seconds while an
// obstacle comes at the runner; a tap puts it away. Where a tap could take the runner into harm (a
// lane with a car coming down it), the hand waits, hidden, until the move is safe. It takes no
// touch: a tap on it reaches the layer as anywhere else.
inline constexpr const char* kTapSignSelector = "tapSign";
struct TapSignWatch {
    cocos2d::Node* runner = nullptr;
    std::vector<cocos2d::Node*> obstacles;  // what hurts the runner while tagged kArmedTag
    bool fromAbove = false;                 // the obstacles come down the window, not from its right
    std::function<cocos2d::Vec2()> target;  // the lowest point the fingertip taps (layer points), asked at each showing
    std::function<bool()> playing;          // false once the game is over: the sign goes for good
    // Whether the move a tap makes now is safe; the hand shows only while it is. Null: always.
    std::function<bool()> safe{};
};
// Adds the sign to the layer (whose space is the window's), showing it at once. Nothing without a runner.
void addTapSign(cocos2d::Node* layer, TapSignWatch watch);
// A tap on the layer: the sign goes, and the wait for its next showing starts again.
void tapSignTapped(cocos2d::Node* layer);
// Where the sign taps for a runner that jumps or climbs: just above it.
cocos2d::Vec2 tapSignAbove(cocos2d::Node* runner);

}  // namespace Playfold
}  // namespace QvApp
