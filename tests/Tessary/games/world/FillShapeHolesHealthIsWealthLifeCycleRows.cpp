// The shape holes, the healthy plate and the life cycle, whose pieces are dragged into holes,
// played through the whole program.
#include "WorldPlay.h"
#include "WorldRows.h"

namespace curiola::games {

std::vector<QuizPlay> fillShapeHolesHealthIsWealthLifeCycleRows() {
    using namespace world;
    return {row("FillShapeHolesQuiz", afterTheHand(carryThePieces("shape_piece", "darkholehash", 0.6f))),
            row("HealthIsWealthQuiz", carryThePieces("health_food", "pegholehash", 0.5f)),
            row("LifeCycleQuiz", afterTheHand(carryThePieces("life_cycle_stage", "pegholehash", 0.5f)))};
}

}  // namespace curiola::games
