// The arcade group's play-through table: every row of its row files.

#include "ArcadePlay.h"

namespace curiola::games {

namespace {

std::vector<QuizPlay> arcadeRows() {
    using RowFile = std::vector<QuizPlay> (*)();
    const std::vector<RowFile> files = {
        tossCrossShootKickRows,
        archeryRows,
        circusRows,
        whackMouseRows,
        octopusRows,
    };
    std::vector<QuizPlay> rows;
    for (RowFile file : files)
        for (QuizPlay& row : file()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Arcade, QuizPlayThrough, ::testing::ValuesIn(arcadeRows()), rowName<QuizPlay>);

}  // namespace curiola::games
