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

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp
