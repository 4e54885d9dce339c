#include "framework/QuizFactoryTables.h"
#include "games/literacy/ColorTheObjectsQuiz.h"
#include "games/literacy/ColorTheObjectsQuizV2.h"
#include "games/literacy/ColorTheObjectsQuizV3.h"
#include "games/literacy/LearnToTrace.h"
#include "games/literacy/LearnToWrite.h"
#include "games/literacy/LearnToWriteTest.h"
#include "games/literacy/LearnToWriteTrain.h"
#include "games/literacy/LearnToWriteV2.h"
#include "games/literacy/LearnToWriteV3.h"
#include "games/literacy/LearnToWriteV4.h"
#include "games/literacy/LearnToWriteV5.h"
#include "games/literacy/LearnToWriteV6.h"
#include "games/literacy/LearnToWriteWords.h"
#include "games/literacy/ScratchFunQuiz.h"
#include "games/literacy/ScratchPad.h"
#include "games/literacy/ScratchToRevealQuiz.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Word, tracing and colouring quizzes: crossword, phonetics, words and rhymes, tracing and writing,
// colouring, scratch pads.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addLiteracyQuizzes(QuizEntries& entries) {
    entries.add<Quiz::LearnToTrace>("LearnToTrace");
    entries.add<Quiz::LearnToWrite>("LearnToWrite");
    entries.add<Quiz::LearnToWriteTrain>("LearnToWriteTrain");
    entries.add<Quiz::LearnToWriteTest>("LearnToWriteTest");
    entries.add<Quiz::LearnToWriteV2>("LearnToWriteV2");
    entries.add<Quiz::LearnToWriteV3>("LearnToWriteV3");
    entries.add<Quiz::LearnToWriteV4>("LearnToWriteV4");
    entries.add<Quiz::LearnToWriteV5>("LearnToWriteV5");
    entries.add<Quiz::LearnToWriteV6>("LearnToWriteV6");
    entries.add<Quiz::LearnToWriteWords>("LearnToWriteWords");
    entries.add<Quiz::ColorTheObjectsQuiz>("ColorTheObjects");
    entries.add<Quiz::ColorTheObjectsQuizV2>("ColorTheObjectsQuizV2");
    entries.add<Quiz::ColorTheObjectsQuizV3>("ColorTheObjectsQuizV3");
    entries.add<Quiz::ScratchPad>("ScratchPad");
    entries.add<Quiz::ScratchFunQuiz>("ScratchFunQuiz");
    entries.add<Quiz::ScratchToRevealQuiz>("ScratchToRevealQuiz");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
