#pragma once
// How a child's hand plays the world quizzes that are dragged: a piece carried onto the hole that
// takes it (the hole sharing its peg value), where a finger can pick the piece up.

#include <string>

#include "../GameSteps.h"

namespace curiola::games::world {

// The hole of the quiz whose attribute `key` has the piece's value and that is still free, or null.
cocos2d::Node* holeFor(GameSession& s, cocos2d::Node* piece, const std::string& key);

// The value of one of a sprite's attributes ("" when none).
std::string attributeOf(cocos2d::Node* node, const std::string& key);

// Drags the piece from a free point of it onto the centre of `to`; false when no point of it is free.
bool carryInto(GameSession& s, cocos2d::Node* piece, cocos2d::Node* to);

}  // namespace curiola::games::world
