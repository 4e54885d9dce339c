#pragma once

// The balloon-cart scene of the endless and timed balloon quizzes: the waving character "ping" (a
// penguin drawn side-on with its own eye), the balloon cart, the swinging giant wheel, and the
// balloon the character holds, which takes the colour of a cart balloon when it pops.

#include <string>

#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Schema {
class AttributeSpriteSchema;
}
namespace Quiz {
namespace TapCatch {

// "common/scenes/scene174/{0}.png" with the name.
std::string cartScenePicture(const std::string& name);

// Still, silent, unclickable scene records (new; the caller hands them to the question).
Schema::AttributeSpriteSchema* createCharacterBodySchema(const cocos2d::Vec2& position);
Schema::AttributeSpriteSchema* createBalloonCartSchema(const cocos2d::Vec2& position);
Schema::AttributeSpriteSchema* createGiantWheelSchema(const cocos2d::Vec2& position);

// The character waves, when it is there.
void animateCharacter(cocos2d::Node* layer);
// The character and the cart, when there, stand on the fair's grass: the feet of their pictures
// sink a little below the ground line of `background` (the layer's background holder, its picture
// inside), the character a little deeper, as it stands in front of the cart. Called once laid out.
void standOnGround(cocos2d::Node* layer, cocos2d::Node* background);
// The giant wheel swings between -20 and 20 degrees, when it is there.
void swingGiantWheel(cocos2d::Node* layer);
// The splash shows in the colour (six hex digits).
void showColorSplash(cocos2d::Node* splash, const std::string& colour);
// The balloon the character holds (selector "held_balloon", made at the first call) takes the
// colour over 0.6 s and a splash of it shows on that balloon for 0.5 s; the character keeps its own
// colours. Nothing when the character is missing.
void showRoundColour(cocos2d::Node* layer, const std::string& colour);

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp
