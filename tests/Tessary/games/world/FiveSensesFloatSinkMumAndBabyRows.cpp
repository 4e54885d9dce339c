// The five senses, float or sink and mother and baby, answered by taps, played through the whole
// program.
#include "WorldPlay.h"
#include "WorldRows.h"

namespace curiola::games {

namespace {

// An object tried in the water counts no attempt, the right one neither: the stars come from the
// time alone.
QuizPlay uncounted(QuizPlay play) {
    play.countsAttempts = false;
    return play;
}

}  // namespace

std::vector<QuizPlay> fiveSensesFloatSinkMumAndBabyRows() {
    using namespace world;
    return {row("FiveSensesQuiz", tapTheAnswers("sense_option", 0.3f)),
            uncounted(row("FloatSinkQuiz", tapTheAnswers("float_sink_object", 0.3f))),
            row("MumAndBabyQuiz", tapTheAnswers("mother", 0.3f))};
}

}  // namespace curiola::games
