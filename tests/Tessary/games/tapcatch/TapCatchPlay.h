#pragma once
// How a child's hand plays the tap-and-catch quizzes: answers found by their selector and the
// quiz's pending answers, tapped where they are at that moment (many of them move), at a point of
// the answer that no other tappable sprite covers.

#include <string>

#include "../GameSteps.h"
#include "math/Rect.h"

namespace QvApp::Quiz {
class AttributeBasedQuizLayer;
}

namespace curiola::games::tapcatch {

QvApp::Quiz::AttributeBasedQuizLayer* attributeQuiz(GameSession& s);

// The node's box on the screen.
cocos2d::Rect screenBox(cocos2d::Node* node);

// A point of the node on the screen that no other clickable sprite of the quiz covers; false when
// the node is off the screen or wholly covered.
bool clearPointOn(GameSession& s, cocos2d::Node* node, cocos2d::Vec2* point);

// Whether the node is one of the quiz's pending answers.
bool isPending(GameSession& s, cocos2d::Node* node);

// Taps the pending answers among the nodes with the selector (every pending answer for ""), one at a time, `pause` seconds apart,
// until none is pending; false after `seconds`.
bool tapPendingAnswers(GameSession& s, const std::string& selector, float pause = 0.3f, float seconds = 30.0f);

// Moves a long stretch of game time on in one-second frames, where the game only waits for its
// clock (a timed quiz's remaining minutes), then goes back to the fixed 1/60 s step.
void waitForTheClock(GameSession& s, float seconds);

}  // namespace curiola::games::tapcatch
