// The animal homes, shapes matching and states of matter, answered by taps, played through the
// whole program.
#include "WorldPlay.h"
#include "WorldRows.h"

namespace curiola::games {

std::vector<QuizPlay> homeSweetHomeShapesMatchingStatesOfMatterRows() {
    using namespace world;
    return {row("HomeSweetHomeQuiz", tapTheAnswers("creature", 0.3f)),
            row("ShapesMatchingQuiz", tapTheAnswers("", 0.3f)),
            row("StatesOfMatterQuiz", tapTheAnswers("solutionObject", 0.3f))};
}

}  // namespace curiola::games
