#include "framework/QuizFactoryTables.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Matching, sorting and sequence quizzes: shadows, bingo, drag to match, grids, odd one out, same or
// different, sorting, sequences, vertical matching, clock reading.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addMatchingQuizzes(QuizEntries& entries) {
    (void)entries;
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
