// The numbers family's play-through table: every row of its row files.

#include "NumbersRows.h"

namespace curiola::games {

namespace {

std::vector<QuizPlay> numbersRows() {
    std::vector<QuizPlay> rows;
    for (auto part : {boxesRows, countingRows, draggingRows, namesAndPlayRows, shapesRows})
        for (QuizPlay& row : part()) rows.push_back(std::move(row));
    for (auto part : {bubblesRows, evenOddHopRows, fractionsRows, numberLineRows, puzzleManiaRows})
        for (QuizPlay& row : part()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Numbers, QuizPlayThrough, ::testing::ValuesIn(numbersRows()), rowName<QuizPlay>);

}  // namespace curiola::games
