// The puzzles finished by a drag, played through the whole program: the missing objects dragged
// back to their places and a pattern finished with its next piece.

#include "HuntPlay.h"
#include "PuzzlesRows.h"

namespace curiola::games {

std::vector<QuizPlay> missingObjectsWhatComesNextRows() {
    return {QuizPlay("MissingObjects", "puzzles", solveMissingObjects, 1),
            uncounted(QuizPlay("WhatComesNext", "puzzles", solveWhatComesNext, 1))};
}

}  // namespace curiola::games
