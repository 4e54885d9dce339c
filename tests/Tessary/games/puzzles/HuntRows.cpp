// The hunt puzzles' rows: misfits and hidden objects found by taps, missing objects dragged back,
// a pattern finished by a drag, a maze walked and the memory cards turned pair by pair. The maze
// and the memory game count no correct attempt (their score comes from the time and the
// mismatches), so their rows take the ending of a play that counts none.

#include "HuntPlay.h"
#include "PuzzlesRows.h"

namespace curiola::games {

std::vector<QuizPlay> huntRows() {
    return {QuizPlay("OddItems", "puzzles", solveOddItems, 1), QuizPlay("HiddenItems", "puzzles", solveHiddenItems, 1),
            QuizPlay("MissingObjects", "puzzles", solveMissingObjects, 1),
            QuizPlay("WhatComesNext", "puzzles", solveWhatComesNext, 1),
            traced("TrickyMaze", "puzzles", solveTrickyMaze), traced("MemoryGame", "puzzles", solveMemoryGame),
            QuizPlay("SpotDifferences", "puzzles", solveSpotDifferences, 1)};
}

}  // namespace curiola::games
