// The jigsaw rows: every piece dragged from the tray (the jumble: the strip) onto its place; the
// jumble once per set (the launch order plays its sets in turn).

#include "JigsawPlay.h"
#include "PuzzlesRows.h"

namespace curiola::games {

std::vector<QuizPlay> jigsawJumbleJigsawPuzzleRows() {
    return {QuizPlay("JigsawPuzzle", "puzzles", solveJigsawPuzzle, 1), QuizPlay("JigsawJumbleQuiz", "puzzles", solveJigsawJumble, 1)};
}

}  // namespace curiola::games
