// The puzzle family's play-through table: every row of its row files.

#include "PuzzlesRows.h"

namespace curiola::games {

namespace {

std::vector<QuizPlay> puzzlesRows() {
    std::vector<QuizPlay> rows;
    for (auto part :
         {connectTheDotsRows, connectTheDotsAndTraceRows, connectTheDotsAndFillColorRows, jigsawJumbleJigsawPuzzleRows,
          hiddenItemsOddItemsSpotDifferencesRows, missingObjectsWhatComesNextRows, memoryGameTrickyMazeRows})
        for (QuizPlay& row : part()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Puzzles, QuizPlayThrough, ::testing::ValuesIn(puzzlesRows()), rowName<QuizPlay>);

}  // namespace curiola::games
