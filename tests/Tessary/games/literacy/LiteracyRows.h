#pragma once
// The literacy family's play-through rows, one function per row file (each named for the quizzes
// it holds), gathered into the family's table in LiteracyTable.cpp.

#include <vector>

#include "PlayThrough.h"

namespace curiola::games {

std::vector<QuizPlay> colorTheObjectsRows();  // ColorTheObjectsRows.cpp: ColorTheObjects, V2, V3
std::vector<QuizPlay> learnToWriteV2V4Rows();  // LearnToWriteV2V4Rows.cpp: LearnToWriteV2, LearnToWriteV4
std::vector<QuizPlay> learnToWriteRows();  // LearnToWriteRowsTest.cpp: LearnToWrite, its training and test pages
std::vector<QuizPlay> scratchRows();  // ScratchRows.cpp: ScratchPad, ScratchFunQuiz, ScratchToRevealQuiz
// LearnToTraceLearnToWriteV3V5V6WordsRows.cpp: LearnToTrace, LearnToWriteV3, V5, V6, Words
std::vector<QuizPlay> learnToTraceLearnToWriteV3V5V6WordsRows();
std::vector<QuizPlay> alienColorMatchColorFunStarPaintRows();
std::vector<QuizPlay> basicCrossWordJigsawWordMonkeyRows();
std::vector<QuizPlay> helloPhoneticsRhymingObjectsWordRecognitionRows();
std::vector<QuizPlay> sightWordsRows();

}  // namespace curiola::games
