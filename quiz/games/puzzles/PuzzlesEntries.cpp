#include "framework/QuizFactoryTables.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Puzzle games: connect the dots, tricky maze, spot the differences, memory, jigsaws, what comes
// next, missing and hidden objects.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addPuzzlesQuizzes(QuizEntries& entries) {
    (void)entries;
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
