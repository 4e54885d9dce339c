#pragma once
// The numbers family's play-through rows, one function per row file (each named for the quizzes it
// holds), gathered into the family's table in NumbersTable.cpp. A new row file adds its function
// here and to the table's list.

#include <vector>

#include "PlayThrough.h"

namespace curiola::games {

// Stars come from the play's time on the wall clock, which a headless run on a loaded machine
// cannot promise: the family's rows ask for at least one.
constexpr int kNumbersLeastStars = 1;
inline const char* const kNumbersFamily = "numbers";

std::vector<QuizPlay> mathsRows();  // MathsRows.cpp: MathsAddSubtract, MathsGreaterLess, MathsMatchCount
// ComparisonCountComparisonCountItemNumberCountRows.cpp: ComparisonQuiz, CountComparisonQuiz, CountItem,
// NumberCountQuiz
std::vector<QuizPlay> comparisonCountComparisonCountItemNumberCountRows();
// AdditionSubtractionAscendingDescendingNumberFunRows.cpp: AdditionSubtractionQuiz, AscendingDescendingQuiz,
// NumberFunQuiz
std::vector<QuizPlay> additionSubtractionAscendingDescendingNumberFunRows();
std::vector<QuizPlay> numberNamesTensAndOnesRows();  // NumberNamesQuiz, NumberNamesV2Quiz, TensAndOnesQuiz
std::vector<QuizPlay> numberPlayRows();  // NumberPlayQuiz, NumberPlayV2Quiz
std::vector<QuizPlay> aquariumNumberAddBeforeAfterNumberRows();  // AquariumNumberAddQuiz, BeforeAfterNumberQuiz
std::vector<QuizPlay> floatingBubblesRows();  // FloatingBubblesRows.cpp: FloatingBubblesQuiz (one row per set)
std::vector<QuizPlay> evenOddHopRows();  // EvenOddHopRows.cpp: EvenOddHopQuiz (one row per set)
// FractionalPizzaHalvesAndDoublesRows.cpp: HalvesAndDoublesQuiz, FractionalPizzaQuiz (one row per set)
std::vector<QuizPlay> fractionalPizzaHalvesAndDoublesRows();
std::vector<QuizPlay> numberLineRows();  // NumberLineRows.cpp: NumberLineQuiz (one row per set)
std::vector<QuizPlay> puzzleManiaRows();  // PuzzleManiaRows.cpp: PuzzleManiaQuiz (one row per set)
std::vector<QuizPlay> cutItOffRows();  // CutItOffRows.cpp: CutItOffQuiz

}  // namespace curiola::games
