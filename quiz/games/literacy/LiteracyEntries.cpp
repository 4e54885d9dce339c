/*
 * Fills the factory table with the word, tracing and colouring quizzes, tying each name string to
 * the class that plays it. It holds no state of its own: the caller passes in the table, and every
 * line adds one entry.
 */
#include "framework/QuizFactoryTables.h"
#include "games/literacy/AlienColorMatchQuiz.h"
#include "games/literacy/BasicCrossWordQuiz.h"
#include "games/literacy/ColorFunQuiz.h"
#include "games/literacy/ColorTheObjectsQuiz.h"
#include "games/literacy/ColorTheObjectsQuizV2.h"
#include "games/literacy/ColorTheObjectsQuizV3.h"
#include "games/literacy/HelloPhoneticsQuiz.h"
#include "games/literacy/JigsawWordQuiz.h"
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
#include "games/literacy/MonkeyQuiz.h"
#include "games/literacy/RhymingObjectsQuiz.h"
#include "games/literacy/ScratchFunQuiz.h"
#include "games/literacy/ScratchPad.h"
#include "games/literacy/ScratchToRevealQuiz.h"
#include "games/literacy/SightWordsQuiz.h"
#include "games/literacy/StarPaintQuiz.h"
#include "games/literacy/WordRecognitionQuiz.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Word, tracing and colouring quizzes: crossword, phonetics, words and rhymes, tracing and writing,
// colouring, scratch pads.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addLiteracyQuizzes(QuizEntries& entries) {
    // The class is a template argument, so its full declaration is needed here: a new quiz takes
    // both an include above and a line in this list.
    entries.add<Quiz::LearnToTrace>("LearnToTrace");
    entries.add<Quiz::LearnToWrite>("LearnToWrite");
    entries.add<Quiz::LearnToWriteTrain>("LearnToWriteTrain");
    entries.add<Quiz::LearnToWriteTest>("LearnToWriteTest");
    // Each numbered variant is a class of its own with its own entry, so removing or renaming one
    // leaves the others as they are.
    entries.add<Quiz::LearnToWriteV2>("LearnToWriteV2");
    entries.add<Quiz::LearnToWriteV3>("LearnToWriteV3");
    entries.add<Quiz::LearnToWriteV4>("LearnToWriteV4");
    entries.add<Quiz::LearnToWriteV5>("LearnToWriteV5");
    entries.add<Quiz::LearnToWriteV6>("LearnToWriteV6");
    // The string, not the class name, is the key of the entry. Renaming a class needs a change
    // only inside the angle brackets, while changing the string changes the name the quiz is
    // registered under.
    entries.add<Quiz::LearnToWriteWords>("LearnToWriteWords");
    entries.add<Quiz::StarPaintQuiz>("StarPaintQuiz");
    entries.add<Quiz::AlienColorMatchQuiz>("AlienColorMatchQuiz");
    entries.add<Quiz::SightWordsQuiz>("SightWordsQuiz");
    entries.add<Quiz::HelloPhoneticsQuiz>("HelloPhoneticsQuiz");
    entries.add<Quiz::RhymingObjectsQuiz>("RhymingObjectsQuiz");
    entries.add<Quiz::ColorFunQuiz>("ColorFunQuiz");
    entries.add<Quiz::MonkeyQuiz>("MonkeyQuiz");
    entries.add<Quiz::JigsawWordQuiz>("JigsawWordQuiz");
    entries.add<Quiz::WordRecognitionQuiz>("WordRecognitionQuiz");
    entries.add<Quiz::BasicCrossWordQuiz>("BasicCrossWordQuiz");
    // The one entry whose name differs from its class: the string has no "Quiz" at the end, though
    // the V2 and V3 entries below keep it. Making it match the class would change the registered
    // name.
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
