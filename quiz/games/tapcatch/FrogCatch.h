#pragma once

// What the hungry-frog quizzes share: the hovering target record, the drawn tongue, and the scene
// frame paths whose templates repeat a placeholder ("common/scenes/scene{0}/rws{1}_frog_{0}.png"),
// filled in two steps: the scene number first, the frame number second.

#include <string>
#include <vector>

#include "math/Vec2.h"

namespace cocos2d {
class DrawNode;
class Node;
}  // namespace cocos2d

namespace QvApp {
namespace Schema {
class AttributeSpriteSchema;
class RealWorldObjectSchema;
}  // namespace Schema
namespace Quiz {
namespace TapCatch {

// The coloured frog's target: the object's picture at the place, scale 0.8, draggable, still
// vertically, pendulum idle effect, horizontal motion type 0.
Schema::AttributeSpriteSchema* createBugSpriteSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& position);

// The objects `repeat` times over in one list, shuffled with the app's generator.
std::vector<Schema::RealWorldObjectSchema*> repeatedShuffled(const std::vector<Schema::RealWorldObjectSchema*>& objects,
                                                            int repeat);

// The property value of a target drawn among the first `shown` entries of the list (at most its
// length).
std::string answerValue(const std::vector<Schema::RealWorldObjectSchema*>& list, int shown, const std::string& property);

// A tongue from `from` to `to` (radius 5, tongue red), selector "frog_tongue".
cocos2d::DrawNode* drawTongue(const cocos2d::Vec2& from, const cocos2d::Vec2& to);

// The template with the scene number in its first two places, then the frame in the last.
std::string sceneFrame(const std::string& tmpl, const std::string& scene, const std::string& frame);

// "RealWorldScene" number of a "potsprite://scene/?id=RealWorldScene_<n>" background.
std::string sceneNumberOf(const std::string& backgroundUri);

// Where a node stands, in the coordinates of `layer`.
cocos2d::Vec2 positionOnLayer(cocos2d::Node* node, cocos2d::Node* layer);

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp
