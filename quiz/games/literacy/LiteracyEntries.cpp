#include "framework/QuizFactoryTables.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Word, tracing and colouring quizzes: crossword, phonetics, words and rhymes, tracing and writing,
// colouring, scratch pads.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addLiteracyQuizzes(QuizEntries& entries) {
    (void)entries;
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
