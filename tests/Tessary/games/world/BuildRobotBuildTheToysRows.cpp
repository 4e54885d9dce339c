// The robot and the toys built by dragging their pieces into their holes, played through the whole
// program.
#include "WorldPlay.h"
#include "WorldRows.h"

namespace curiola::games {

std::vector<QuizPlay> buildRobotBuildTheToysRows() {
    using namespace world;
    return {row("BuildRobotQuiz", afterTheHand(carryThePieces("", "pegholehash", 0.6f))),
            row("BuildTheToysQuiz", carryThePieces("toy_piece", "darkholehash", 0.9f)),
            row("BuildTheToysQuizV2", carryThePieces("pegSprite", "pegholehash", 0.5f))};
}

}  // namespace curiola::games
