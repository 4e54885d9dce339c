// The runner group's play-through table: every row of its row files.

#include "RunnerPlay.h"

namespace curiola::games {

INSTANTIATE_TEST_SUITE_P(Runners, QuizPlayThrough, ::testing::ValuesIn(runnerRows()), rowName<QuizPlay>);

}  // namespace curiola::games
