// The world-around-us family's play-through table: every row of its row files.
#include "WorldRows.h"

namespace curiola::games {
namespace {

std::vector<QuizPlay> worldRows() {
    std::vector<QuizPlay> rows;
    for (auto part : {bodyPartsRows, buildRobotBuildTheToysRows, fillShapeHolesHealthIsWealthLifeCycleRows,
                      fiveSensesFloatSinkMumAndBabyRows, homeSweetHomeShapesMatchingStatesOfMatterRows})
        for (QuizPlay& row : part()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(World, QuizPlayThrough, ::testing::ValuesIn(worldRows()), rowName<QuizPlay>);

}  // namespace curiola::games
