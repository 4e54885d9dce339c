#pragma once

// The hint hand of the scene quizzes of this folder that have no words for what to do: when the
// child has done nothing for a few seconds, a hand, pointing down, shows what to do. A tapping hand
// taps the thing to tap twice, then fades; it comes again after as long an idle time and goes at
// the child's next tap.
//
// Render thread only.

#include <functional>
#include <string>

#include "math/Vec2.h"

namespace cocos2d {
class Node;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Quiz {
namespace TapCatch {

// How long the child does nothing before a hint hand shows.
inline constexpr float kHintIdleSeconds = 3.0f;

// A hint hand whose fingertip rests on `at` (in `step`'s space), pointing down, added to `step`
// above everything; null when its picture is missing.
cocos2d::Sprite* addHintHand(cocos2d::Node* step, const cocos2d::Vec2& at);

// The tapping hand of one step at a time; one per owner.
class TapHint {
public:
    // From now on `owner` looks, every quarter of a second, at the thing `target` gives to tap
    // (null: nothing waits for a tap): while there is one the idle time grows, and once it is long
    // enough a hand named `selector`, added to `step`, taps it. Ends the watch of an earlier step.
    void watch(cocos2d::Node* owner, cocos2d::Node* step, std::string selector, std::function<cocos2d::Node*()> target);
    // The child tapped: the hand goes and the idle time starts anew.
    void tapped();
    // The step is over: the watch ends and the hand goes.
    void stop();

private:
    cocos2d::Node* owner = nullptr;
    cocos2d::Node* step = nullptr;
    std::string selector;
    float idleSeconds = 0.0f;  // since the child last tapped (negative while the hand shows)
};

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp
