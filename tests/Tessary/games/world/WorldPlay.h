#pragma once
// How a child's hand plays the world quizzes that are dragged: a piece carried onto the hole that
// takes it (the hole sharing its peg value), where a finger can pick the piece up.

#include <string>

#include "../GameSteps.h"
#include "../PlayThrough.h"

namespace curiola::games::world {

// The hole of the quiz whose attribute `key` has the piece's value and that is still free, or null.
cocos2d::Node* holeFor(GameSession& s, cocos2d::Node* piece, const std::string& key);

// The value of one of a sprite's attributes ("" when none).
std::string attributeOf(cocos2d::Node* node, const std::string& key);

// Drags the piece from a free point of it onto the centre of `to`; false when no point of it is free.
bool carryInto(GameSession& s, cocos2d::Node* piece, cocos2d::Node* to);

// Carries every pending piece with the selector (any pending piece for "") into the free hole that
// shares its peg value, one at a time, `pause` seconds apart, until no piece is pending.
Step carryThePieces(const char* selector, const char* key, float pause);

// Lets the hint hand finish its show first: it moves over the pieces for 4.4 s.
Step afterTheHand(Step solve);

// Taps the quiz's pending answers where a finger finds them free, until none is left.
Step tapTheAnswers(const char* selector, float pause);

// A row of the family. Stars come from the time the play took on the wall clock, which a headless
// run under load cannot promise: the rows ask for at least one.
QuizPlay row(const char* quiz, Step solve);

}  // namespace curiola::games::world
