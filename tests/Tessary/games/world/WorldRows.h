#pragma once
// The world-around-us family's play-through rows, one function per row file (each named for the
// quizzes it holds), gathered into the family's table in WorldTable.cpp.

#include <vector>

#include "../PlayThrough.h"

namespace curiola::games {

std::vector<QuizPlay> bodyPartsRows();  // BodyPartsRows.cpp: BodyPartsQuiz (a still picture left by next), BodyPartsV2Quiz
std::vector<QuizPlay> buildRobotBuildTheToysRows();  // BuildRobotQuiz, BuildTheToysQuiz, V2 (pieces dragged)
std::vector<QuizPlay> fillShapeHolesHealthIsWealthLifeCycleRows();  // (pieces dragged)
std::vector<QuizPlay> fiveSensesFloatSinkMumAndBabyRows();  // (answers tapped)
std::vector<QuizPlay> homeSweetHomeShapesMatchingStatesOfMatterRows();  // (answers tapped)

}  // namespace curiola::games
