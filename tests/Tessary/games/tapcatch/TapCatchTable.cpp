// The tap-and-catch family's play-through table: every row of its row files.

#include "TapCatchRows.h"

namespace curiola::games {

namespace {

// Gathers the family's rows into one vector, in the order of the list below, as the parameters of
// the QuizPlayThrough suite.
std::vector<QuizPlay> tapCatchRows() {
    std::vector<QuizPlay> rows;
    // Each call returns a temporary vector that the inner loop keeps alive, so its rows can be
    // moved out.
    for (auto part : {balloonPopRows, balloonPartyRows, themeBingoRows, bubbleCatchFlyingShapesUnderwaterCatchRows,
                      hangingFruitsRainingFruitsRows, musicInstrumentRows, balanceColorBallsFeedTheSharkHungryFrogRows,
                      hideAndSeekSeaWonderRows, christmasTreeDecorationHalloweenThemesInteractionRows})
        for (QuizPlay& row : part()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(TapCatch, QuizPlayThrough, ::testing::ValuesIn(tapCatchRows()), rowName<QuizPlay>);

}  // namespace curiola::games
