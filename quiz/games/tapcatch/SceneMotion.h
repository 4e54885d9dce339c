#pragma once

// Small scene movements the tap-and-catch quizzes share: frame animations from picture files, a
// node moved onto the quiz layer where it stands, and the landscape that sinks out of view.

#include <string>
#include <vector>

namespace cocos2d {
class Animate;
class Node;
}  // namespace cocos2d

namespace QvApp {
namespace Quiz {
namespace TapCatch {

// One pass of the pictures, `delay` seconds each; `restore` shows the frame of before at the end.
// Pictures that cannot be loaded add no frame.
cocos2d::Animate* frameAnimate(const std::vector<std::string>& files, float delay, bool restore);

// Takes the node off its parent (actions kept) and puts it on `layer` at z order `z`, where it stood
// on the screen.
void moveOntoLayer(cocos2d::Node* node, cocos2d::Node* layer, int z);

// The landscape drawing sinks at 5 points a second until its top has gone below the screen bottom.
void sinkBackdrop(cocos2d::Node* node);

// Every floating picture of the layer that carries an object (a balloon, a bubble) drifts at one
// pace: at paces of their own one would catch up with the one beside it in its column and cover it.
void driftAtOnePace(cocos2d::Node* layer);

// Balloons a child is asked to find float in the window, not out of it: their rows stand in the
// lower part of the quiz area (from kFloatFoot up, kFloatRows of its height) and float up by
// kFloatShare of it and back down. One that rose out at the top came back at the bottom seconds
// later, and the asked one was out of sight meanwhile.
constexpr float kFloatFoot = 0.05f;
constexpr float kFloatShare = 0.3f;
constexpr float kFloatRows = 1.0f - kFloatFoot - kFloatShare;

// Every picture of the layer that carries an object floats up by `rise` points and back down,
// together and at one pace (none catches up with another in its lane), instead of drifting on its own.
void floatInWindow(cocos2d::Node* layer, float rise);

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp
