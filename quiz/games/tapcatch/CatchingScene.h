#pragma once

// What the catching and scene quizzes of this folder share: the scene number of a set (from
// "customKey3" or from the background URI's "id"), scene picture templates filled in two steps,
// the girl of a scene, the walk of a catcher to a tapped object, and the fade of a caught object
// that marks it found.
//
// Render thread only. Every draw goes through Utilities' one seeded generator.

#include <string>
#include <vector>

#include "math/Vec2.h"

namespace cocos2d {
class Animate;
class Node;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Schema {
class AttributeQuizSchema;
}
namespace Quiz {

class AttributeBasedQuizLayer;
class QuizBaseLayer;
struct QuizData;
struct QuizSet;

namespace TapCatch {

// "scene_164" -> "164": the set's "customKey3" without its first six characters ("" when shorter).
std::string sceneNumberFromCustomKey3(const QuizSet& set);
// The canonical name of the background URI's "id" ("potsprite://scene/?id=RealWorldScene_164" -> "164").
std::string sceneNumberFromBackground(const std::string& backgroundUri);

// A scene picture template whose "{0}" and "{1}" both take the scene number and whose second "{0}"
// (after the first fill) takes the frame: "common/scenes/scene{0}/rws{1}_girl_{0}.png".
std::string sceneFrameTemplate(const std::string& tmpl, const std::string& sceneNumber);
// The template filled for each frame of the list, in order.
std::vector<std::string> sceneFrames(const std::string& tmpl, const std::string& sceneNumber,
                                     const std::vector<int>& frames);
// The frames played `delay` seconds each, once, the last frame kept.
cocos2d::Animate* sceneFrameAnimation(const std::string& tmpl, const std::string& sceneNumber,
                                      const std::vector<int>& frames, float delay);

// The girl of the scene (frame 1 of "common/scenes/scene{0}/rws{1}_girl_{2}.png") standing at the
// bottom left of the visible area, added to the layer at `zOrder`; null when the picture is missing.
cocos2d::Sprite* createGirl(cocos2d::Node* layer, const std::string& sceneNumber, int zOrder);

// Where a catcher walks to reach an object at `objectX`: `offset` short of it on the side it comes
// from, truncated to a whole number; it turns when the object lies behind it (its picture as drawn
// faces right when `drawnFacingRight`, and scale x -1 mirrors it). An object right above the
// catcher leaves it where it stands, facing as it was.
float catcherTargetX(cocos2d::Node* catcher, bool& facesRight, float objectX, float offset,
                     bool drawnFacingRight = true);

// The caught object fades out in 0.2 s and the layer's own right answer marks it found (one
// correct attempt).
void fadeOutAndMarkFound(AttributeBasedQuizLayer* layer, cocos2d::Node* node);

// How many the child has counted so far, shown where it was counted: a blue disc with the number
// in white, centred on `at` in `parent`'s space and drawn above what is there at its size whatever
// the parent's own scale. It pops in and stays. Null when the disc picture is missing.
cocos2d::Node* showCountBadge(cocos2d::Node* parent, const cocos2d::Vec2& at, int count, int zOrder);

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp
