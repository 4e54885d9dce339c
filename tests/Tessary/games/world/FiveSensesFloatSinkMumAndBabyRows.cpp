// The five senses, float or sink and mother and baby, answered by taps, played through the whole
// program.
#include "WorldPlay.h"
#include "WorldRows.h"

namespace curiola::games {

std::vector<QuizPlay> fiveSensesFloatSinkMumAndBabyRows() {
    using namespace world;
    return {row("FiveSensesQuiz", tapTheAnswers("sense_option", 0.3f)),
            row("FloatSinkQuiz", tapTheAnswers("float_sink_object", 0.3f)),
            row("MumAndBabyQuiz", tapTheAnswers("mother", 0.3f))};
}

}  // namespace curiola::games
