#pragma once
// The world-around-us family's play-through rows, one function per row file (each named for the
// quizzes it holds), gathered into the family's table in WorldTable.cpp.

#include <vector>

#include "../PlayThrough.h"

namespace curiola::games {

std::vector<QuizPlay> bodyPartsRows();  // BodyPartsRows.cpp: BodyPartsQuiz (a still picture left by next), BodyPartsV2Quiz
std::vector<QuizPlay> dragRows();       // DragRows.cpp: LifeCycle, HealthIsWealth, FillShapeHoles, BuildRobot, BuildTheToys, V2
std::vector<QuizPlay> tapAnswerRows();  // TapAnswerRows.cpp: FiveSenses, FloatSink, MumAndBaby, HomeSweetHome, StatesOfMatter, ShapesMatching

}  // namespace curiola::games
