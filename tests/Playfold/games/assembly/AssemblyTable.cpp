// The assembly group's play-through table: every row of its row files.

#include "AssemblyPlay.h"

namespace curiola::games {

INSTANTIATE_TEST_SUITE_P(Assembly, QuizPlayThrough, ::testing::ValuesIn(assemblyRows()), rowName<QuizPlay>);

}  // namespace curiola::games
