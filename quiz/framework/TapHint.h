#pragma once

// The hint hand of the scene quizzes that have no words for what to do (the festive and Halloween
// scenes, the pizza parts): when the child has done nothing for a few seconds, a hand, pointing
// down, shows what to do. A tapping hand taps the thing to tap twice, then fades; a dragging hand
// rests on the thing to drag, goes with it to where it belongs, comes back and goes again, then
// fades. The hand comes again after as long an idle time and goes at the child's next touch.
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

// How long the child does nothing before a hint hand shows.
inline constexpr float kHintIdleSeconds = 3.0f;

// A hint hand whose fingertip rests on `at` (in `step`'s space), pointing down, added to `step`
// above everything; null when its picture is missing.
cocos2d::Sprite* addHintHand(cocos2d::Node* step, const cocos2d::Vec2& at);

// A hand named `selector`, added to `step`, shows a drag from `from` to `to` (both in `step`'s
// space) twice and fades; how long it shows (0 when it cannot).
float showDraggingHand(cocos2d::Node* step, const cocos2d::Vec2& from, const cocos2d::Vec2& to,
                       const std::string& selector);

// The tapping hand of one step at a time; one per owner.
class TapHint {
public:
    // From now on `owner` looks, every quarter of a second, at the thing `target` gives to tap
    // (null: nothing waits for a tap): while there is one the idle time grows, and once it is long
    // enough a hand named `selector`, added to `step`, taps it. Ends the watch of an earlier step.
    void watch(cocos2d::Node* owner, cocos2d::Node* step, std::string selector, std::function<cocos2d::Node*()> target);
    // As watch, for a thing to drag: the hand takes what `target` gives to the point `to` gives
    // (in `step`'s space).
    void watchDrag(cocos2d::Node* owner, cocos2d::Node* step, std::string selector,
                   std::function<cocos2d::Node*()> target, std::function<cocos2d::Vec2()> to);
    // The child touched: the hand goes and the idle time starts anew.
    void tapped();
    // The step is over: the watch ends and the hand goes.
    void stop();

private:
    cocos2d::Node* owner = nullptr;
    cocos2d::Node* step = nullptr;
    std::string selector;
    float idleSeconds = 0.0f;  // since the child last tapped (negative while the hand shows)
};

}  // namespace Quiz
}  // namespace QvApp
