#pragma once
// The sign of what a tap does, shared by the activities a tap drives (the runners, the circus).

#include <functional>
#include <vector>

#include "math/Vec2.h"

namespace cocos2d {
class Node;
}  // namespace cocos2d

namespace QvApp {
namespace Playfold {

inline constexpr int kArmedTag = 789;  // an obstacle that can hurt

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
    // Whether something comes at the runner, for a layer whose obstacles are no fixed list tagged
    // kArmedTag; null: the obstacles above are watched.
    std::function<bool()> comes{};
};
// Whether the obstacle (its box) has come into the window ahead of the runner and in its way: to its
// right at its height, or, `fromAbove`, above it in its column.
bool comesAtRunner(cocos2d::Node* runner, cocos2d::Node* obstacle, bool fromAbove);
// Adds the sign to the layer (whose space is the window's), showing it at once (once the move is safe).
// Nothing without a runner.
void addTapSign(cocos2d::Node* layer, TapSignWatch watch);
// A tap on the layer: the sign goes, and the wait for its next showing starts again.
void tapSignTapped(cocos2d::Node* layer);
// Until the child's first tap nothing comes at the runner: a layer asks this before it sends an
// obstacle. True while the layer's sign waits for that tap: `then` (when set) is kept and runs at
// the tap, once. False once the child has tapped, or without a sign: the caller goes on at once.
bool holdUntilFirstTap(cocos2d::Node* layer, std::function<void()> then);
// Where the sign taps for a runner that jumps or climbs: just above it.
cocos2d::Vec2 tapSignAbove(cocos2d::Node* runner);

}  // namespace Playfold
}  // namespace QvApp
