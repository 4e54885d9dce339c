#pragma once
// The puzzle family's play-through rows, one function per row file (each named for the quizzes it
// holds), gathered into the family's table in PuzzlesTable.cpp. A new row file adds its function
// here and to the table's list.

#include <vector>

#include "PlayThrough.h"

namespace curiola::games {

std::vector<QuizPlay> dotsRows();    // DotsRows.cpp: ConnectTheDots, ConnectTheDotsV2 (each "q1_set")
std::vector<QuizPlay> dotsTraceRows();  // DotsTraceRows.cpp: ConnectTheDotsAndTraceQuiz (each "q1_set")
std::vector<QuizPlay> dotsColourRows();  // DotsColourRows.cpp: ConnectTheDotsAndFillColorQuiz (each "q1_set")
std::vector<QuizPlay> jigsawRows();  // JigsawRows.cpp: JigsawPuzzle, JigsawJumbleQuiz
std::vector<QuizPlay> huntRows();    // HuntRows.cpp: OddItems, HiddenItems, MissingObjects, WhatComesNext, ...

}  // namespace curiola::games
