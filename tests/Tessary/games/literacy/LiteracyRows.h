#pragma once
// The literacy family's play-through rows, one function per row file (each named for the quizzes
// it holds), gathered into the family's table in LiteracyTable.cpp.

#include <vector>

#include "PlayThrough.h"

namespace curiola::games {

std::vector<QuizPlay> colouringRows();     // ColouringRows.cpp: ColorTheObjects, V2, V3
std::vector<QuizPlay> crayonBoardRows();   // CrayonBoardRows.cpp: LearnToWriteV2, LearnToWriteV4
std::vector<QuizPlay> learnToWriteRows();  // LearnToWriteRowsTest.cpp: LearnToWrite, its training and test pages
std::vector<QuizPlay> scratchRows();       // ScratchRows.cpp: ScratchPad, ScratchFunQuiz, ScratchToRevealQuiz
std::vector<QuizPlay> tracingBoardRows();  // TracingBoardsRows.cpp: LearnToTrace, LearnToWriteV3, V5, V6, Words
std::vector<QuizPlay> wordQuizRows();      // WordQuizzesRows.cpp: the word and letter quizzes

}  // namespace curiola::games
