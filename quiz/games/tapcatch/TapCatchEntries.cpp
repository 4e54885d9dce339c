#include "framework/QuizFactoryTables.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Tap-and-catch and scene quizzes: balloons and balance, hungry frog, hide and seek, catching,
// themed and seasonal scenes, music instruments.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addTapCatchQuizzes(QuizEntries& entries) {
    (void)entries;
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
