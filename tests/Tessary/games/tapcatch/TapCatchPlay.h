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

// The answer-tapping steps live in GameSteps.h; the family's rows name them as before.
using curiola::games::attributeQuiz;
using curiola::games::clearPointOn;
using curiola::games::isPending;
using curiola::games::screenBox;
using curiola::games::tapPendingAnswers;

// Moves a long stretch of game time on in one-second frames, where the game only waits for its
// clock (a timed quiz's remaining minutes), then goes back to the fixed 1/60 s step.
void waitForTheClock(GameSession& s, float seconds);

}  // namespace curiola::games::tapcatch
