#include "framework/QuizFactoryTables.h"
#include "games/literacy/LearnToWrite.h"
#include "games/literacy/LearnToWriteTest.h"
#include "games/literacy/LearnToWriteTrain.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Word, tracing and colouring quizzes: crossword, phonetics, words and rhymes, tracing and writing,
// colouring, scratch pads.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addLiteracyQuizzes(QuizEntries& entries) {
    entries.add<Quiz::LearnToWrite>("LearnToWrite");
    entries.add<Quiz::LearnToWriteTrain>("LearnToWriteTrain");
    entries.add<Quiz::LearnToWriteTest>("LearnToWriteTest");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
