/*
 * Fills the factory table with the number and maths quizzes, tying the name a quiz is asked for by
 * to the class that plays it. The work is one function that receives the table and adds to it,
 * keeping no state of its own. Each class is a template argument, so a new quiz needs its header
 * included above as well as its own line below.
 */
#include "framework/QuizFactoryTables.h"
#include "games/numbers/AdditionSubtractionQuiz.h"
#include "games/numbers/AquariumNumberAddQuiz.h"
#include "games/numbers/AscendingDescendingQuiz.h"
#include "games/numbers/BeforeAfterNumberQuiz.h"
#include "games/numbers/ComparisonQuiz.h"
#include "games/numbers/CountComparisonQuiz.h"
#include "games/numbers/CountItemQuizLayer.h"
#include "games/numbers/CutItOffQuiz.h"
#include "games/numbers/EvenOddHopQuiz.h"
#include "games/numbers/FloatingBubblesQuiz.h"
#include "games/numbers/FractionalPizzaQuiz.h"
#include "games/numbers/HalvesAndDoublesQuiz.h"
#include "games/numbers/MathsAddSubtractQuizLayer.h"
#include "games/numbers/MathsGreaterLessQuizLayer.h"
#include "games/numbers/MathsMatchCountQuizLayer.h"
#include "games/numbers/NumberCountQuiz.h"
#include "games/numbers/NumberFunQuiz.h"
#include "games/numbers/NumberNamesQuiz.h"
#include "games/numbers/NumberNamesV2Quiz.h"
#include "games/numbers/NumberPlayQuiz.h"
#include "games/numbers/NumberPlayV2Quiz.h"
#include "games/numbers/TensAndOnesQuiz.h"
#include "games/numbers/NumberLineQuiz.h"
#include "games/numbers/PuzzleManiaQuiz.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Number and maths quizzes: counting, comparing, number names and lines, adding and subtracting,
// halves and doubles, fractions, even and odd, tens and ones.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addNumbersQuizzes(QuizEntries& entries) {
    // The names are plain string literals that the compiler does not compare with the classes.
    // Renaming a class leaves its quiz name as it was, and a mistyped name still compiles.
    entries.add<Quiz::AdditionSubtractionQuiz>("AdditionSubtractionQuiz");
    entries.add<Quiz::AquariumNumberAddQuiz>("AquariumNumberAddQuiz");
    entries.add<Quiz::AscendingDescendingQuiz>("AscendingDescendingQuiz");
    entries.add<Quiz::BeforeAfterNumberQuiz>("BeforeAfterNumberQuiz");
    entries.add<Quiz::ComparisonQuiz>("ComparisonQuiz");
    entries.add<Quiz::CountComparisonQuiz>("CountComparisonQuiz");
    // The name differs from the class here: "CountItem" stands for CountItemQuizLayer, so the key
    // cannot be derived from the class name.
    entries.add<Quiz::CountItemQuizLayer>("CountItem");
    entries.add<Quiz::CutItOffQuiz>("CutItOffQuiz");
    entries.add<Quiz::EvenOddHopQuiz>("EvenOddHopQuiz");
    entries.add<Quiz::FloatingBubblesQuiz>("FloatingBubblesQuiz");
    entries.add<Quiz::FractionalPizzaQuiz>("FractionalPizzaQuiz");
    entries.add<Quiz::HalvesAndDoublesQuiz>("HalvesAndDoublesQuiz");
    entries.add<Quiz::NumberCountQuiz>("NumberCountQuiz");
    entries.add<Quiz::NumberFunQuiz>("NumberFunQuiz");
    entries.add<Quiz::NumberNamesQuiz>("NumberNamesQuiz");
    // This class derives from NumberNamesQuiz but needs its own entry; the two names stay separate
    // quizzes.
    entries.add<Quiz::NumberNamesV2Quiz>("NumberNamesV2Quiz");
    entries.add<Quiz::NumberPlayQuiz>("NumberPlayQuiz");
    // Not a subclass of NumberPlayQuiz: both derive directly from AttributeBasedQuizLayer, so a
    // change to one does not reach the other.
    entries.add<Quiz::NumberPlayV2Quiz>("NumberPlayV2Quiz");
    entries.add<Quiz::TensAndOnesQuiz>("TensAndOnesQuiz");
    entries.add<Quiz::NumberLineQuiz>("NumberLineQuiz");
    entries.add<Quiz::PuzzleManiaQuiz>("PuzzleManiaQuiz");
    // These last three names also leave out the "QuizLayer" ending of their classes.
    entries.add<Quiz::MathsAddSubtractQuizLayer>("MathsAddSubtract");
    entries.add<Quiz::MathsGreaterLessQuizLayer>("MathsGreaterLess");
    entries.add<Quiz::MathsMatchCountQuizLayer>("MathsMatchCount");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
