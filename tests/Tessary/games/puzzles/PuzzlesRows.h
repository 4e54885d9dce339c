#pragma once
// The puzzle family's play-through rows, one function per row file (each named for the quizzes it
// holds), gathered into the family's table in PuzzlesTable.cpp. A new row file adds its function
// here and to the table's list.

#include <vector>

#include "PlayThrough.h"

namespace curiola::games {

std::vector<QuizPlay> connectTheDotsRows();  // ConnectTheDotsRows.cpp: ConnectTheDots, ConnectTheDotsV2 (each "q1_set")
// ConnectTheDotsAndTraceRows.cpp: ConnectTheDotsAndTraceQuiz (each "q1_set")
std::vector<QuizPlay> connectTheDotsAndTraceRows();
// ConnectTheDotsAndFillColorRows.cpp: ConnectTheDotsAndFillColorQuiz (each "q1_set")
std::vector<QuizPlay> connectTheDotsAndFillColorRows();
std::vector<QuizPlay> jigsawJumbleJigsawPuzzleRows();  // JigsawJumbleQuiz, JigsawPuzzle
std::vector<QuizPlay> hiddenItemsOddItemsSpotDifferencesRows();  // (found by taps)
std::vector<QuizPlay> missingObjectsWhatComesNextRows();  // (finished by a drag)
std::vector<QuizPlay> memoryGameTrickyMazeRows();  // (scored by time and mismatches)

// A play whose answers count no right attempt (an object found, a pattern finished): its stars
// come from the time alone.
inline QuizPlay uncounted(QuizPlay play) {
    play.countsAttempts = false;
    return play;
}

}  // namespace curiola::games
