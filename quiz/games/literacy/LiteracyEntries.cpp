#include "framework/QuizFactoryTables.h"
#include "games/literacy/LearnToWriteV2.h"
#include "games/literacy/LearnToWriteV4.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Word, tracing and colouring quizzes: crossword, phonetics, words and rhymes, tracing and writing,
// colouring, scratch pads.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addLiteracyQuizzes(QuizEntries& entries) {
    entries.add<Quiz::LearnToWriteV2>("LearnToWriteV2");
    entries.add<Quiz::LearnToWriteV4>("LearnToWriteV4");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
