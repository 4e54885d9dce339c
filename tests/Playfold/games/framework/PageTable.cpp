// The activity page group's play-through table: every row of its row files.

#include "PagePlay.h"

namespace curiola::games {

namespace {
std::vector<QuizPlay> pageGroupRows() {
    std::vector<QuizPlay> rows = creativeRows();
    for (QuizPlay& row : pageRows()) rows.push_back(std::move(row));
    return rows;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(ActivityPage, QuizPlayThrough, ::testing::ValuesIn(pageGroupRows()), rowName<QuizPlay>);

}  // namespace curiola::games
