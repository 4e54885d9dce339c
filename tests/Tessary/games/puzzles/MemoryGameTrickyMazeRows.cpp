// The memory cards turned pair by pair and the maze walked, played through the whole program. Both
// count no correct attempt (their score comes from the time and the mismatches), so their rows take
// the ending of a play that counts none.

#include "HuntPlay.h"
#include "PuzzlesRows.h"

namespace curiola::games {

std::vector<QuizPlay> memoryGameTrickyMazeRows() {
    return {traced("MemoryGame", "puzzles", solveMemoryGame), traced("TrickyMaze", "puzzles", solveTrickyMaze)};
}

}  // namespace curiola::games
