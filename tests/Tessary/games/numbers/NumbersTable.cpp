// The numbers family's play-through table: every row of its row files.

#include "NumbersRows.h"

namespace curiola::games {

namespace {

std::vector<QuizPlay> numbersRows() {
    std::vector<QuizPlay> rows;
    // Each list holds plain function pointers of one type, and the vector that part() returns
    // lives until its inner loop ends, so the rows can be moved out of it.
    for (auto part : {mathsRows, comparisonCountComparisonCountItemNumberCountRows,
                      additionSubtractionAscendingDescendingNumberFunRows, numberNamesTensAndOnesRows, numberPlayRows,
                      aquariumNumberAddBeforeAfterNumberRows, cutItOffRows})
        for (QuizPlay& row : part()) rows.push_back(std::move(row));
    for (auto part :
         {floatingBubblesRows, evenOddHopRows, fractionalPizzaHalvesAndDoublesRows, numberLineRows, puzzleManiaRows})
        for (QuizPlay& row : part()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

// Googletest refuses duplicate names within one suite, so rows from different files must not share
// a name.
INSTANTIATE_TEST_SUITE_P(Numbers, QuizPlayThrough, ::testing::ValuesIn(numbersRows()), rowName<QuizPlay>);

}  // namespace curiola::games
