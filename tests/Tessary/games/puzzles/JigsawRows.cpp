// The jigsaw rows: every piece dragged from the tray onto its place.

#include "JigsawPlay.h"
#include "PuzzlesRows.h"

namespace curiola::games {

std::vector<QuizPlay> jigsawRows() { return {QuizPlay("JigsawPuzzle", "puzzles", solveJigsawPuzzle, 1)}; }

}  // namespace curiola::games
