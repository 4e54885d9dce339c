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

std::vector<QuizPlay> boxesRows();     // BoxesRows.cpp: MathsAddSubtract, MathsGreaterLess, MathsMatchCount
std::vector<QuizPlay> countingRows();  // CountingRows.cpp: ComparisonQuiz, CountComparisonQuiz, CountItem, NumberCountQuiz
std::vector<QuizPlay> draggingRows();  // DraggingRows.cpp: AdditionSubtractionQuiz, AscendingDescendingQuiz, NumberFunQuiz
std::vector<QuizPlay> namesAndPlayRows();  // NamesAndPlayRows.cpp: NumberNames(V2), TensAndOnes, NumberPlay(V2),
                                          // AquariumNumberAdd, BeforeAfterNumber
std::vector<QuizPlay> bubblesRows();    // BubblesRows.cpp: FloatingBubblesQuiz (one row per set)
std::vector<QuizPlay> evenOddHopRows(); // EvenOddHopRows.cpp: EvenOddHopQuiz (one row per set)
std::vector<QuizPlay> fractionsRows();  // FractionsRows.cpp: HalvesAndDoublesQuiz, FractionalPizzaQuiz (one row per set)
std::vector<QuizPlay> numberLineRows(); // NumberLineRows.cpp: NumberLineQuiz (one row per set)
std::vector<QuizPlay> puzzleManiaRows(); // PuzzleManiaRows.cpp: PuzzleManiaQuiz (one row per set)
std::vector<QuizPlay> shapesRows();    // ShapesRows.cpp: CutItOffQuiz

}  // namespace curiola::games
