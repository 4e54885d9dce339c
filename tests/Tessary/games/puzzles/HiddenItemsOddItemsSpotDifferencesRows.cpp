// The puzzles found by taps, played through the whole program: the hidden objects, the misfits and
// the differences between the two copies of a picture.

#include "HuntPlay.h"
#include "PuzzlesRows.h"

namespace curiola::games {

std::vector<QuizPlay> hiddenItemsOddItemsSpotDifferencesRows() {
    return {uncounted(QuizPlay("HiddenItems", "puzzles", solveHiddenItems, 1)), QuizPlay("OddItems", "puzzles", solveOddItems, 1),
            QuizPlay("SpotDifferences", "puzzles", solveSpotDifferences, 1)};
}

}  // namespace curiola::games
