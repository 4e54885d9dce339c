#include "framework/QuizFactoryTables.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Number and maths quizzes: counting, comparing, number names and lines, adding and subtracting,
// halves and doubles, fractions, even and odd, tens and ones.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addNumbersQuizzes(QuizEntries& entries) {
    (void)entries;
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
