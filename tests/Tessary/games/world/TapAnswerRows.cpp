// The world quizzes answered by one or more taps, played through the whole program.
#include "WorldRows.h"

namespace curiola::games {
namespace {

const char* const kFamily = "world";

// Taps the quiz's pending answers where a finger finds them free, until none is left.
Step tapTheAnswers(const char* selector, float pause) {
    return [selector, pause](GameSession& s) { ASSERT_TRUE(tapPendingAnswers(s, selector, pause)); };
}

// Stars come from the time the play took on the wall clock, which a headless run under load cannot
// promise: the rows ask for at least one.
QuizPlay row(const char* quiz, Step solve) { return QuizPlay(quiz, kFamily, std::move(solve), 1); }

// An object tried in the water counts no attempt, the right one neither: the stars come from the
// time alone.
QuizPlay uncounted(QuizPlay play) {
    play.countsAttempts = false;
    return play;
}

}  // namespace

std::vector<QuizPlay> tapAnswerRows() {
    return {uncounted(row("FloatSinkQuiz", tapTheAnswers("float_sink_object", 0.3f))),
            row("MumAndBabyQuiz", tapTheAnswers("mother", 0.3f)),
            row("FiveSensesQuiz", tapTheAnswers("sense_option", 0.3f)),
            row("StatesOfMatterQuiz", tapTheAnswers("solutionObject", 0.3f)),
            row("HomeSweetHomeQuiz", tapTheAnswers("creature", 0.3f)),
            row("ShapesMatchingQuiz", tapTheAnswers("", 0.3f))};
}

}  // namespace curiola::games
