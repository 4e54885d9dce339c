#include "framework/QuizFactoryTables.h"
#include "games/puzzles/ConnectTheDotsAndFillColorQuiz.h"
#include "games/puzzles/ConnectTheDotsAndTraceQuiz.h"
#include "games/puzzles/ConnectTheDotsQuizLayer.h"
#include "games/puzzles/ConnectTheDotsQuizLayerV2.h"
#include "games/puzzles/JigsawJumbleQuiz.h"
#include "games/puzzles/FindFourDifferencesQuizLayer.h"
#include "games/puzzles/HiddenItemsQuizLayer.h"
#include "games/puzzles/JigsawPuzzleLayer.h"
#include "games/puzzles/MemoryGame.h"
#include "games/puzzles/MissingObjects.h"
#include "games/puzzles/OddItemsQuizLayer.h"
#include "games/puzzles/TrickyMaze.h"
#include "games/puzzles/WhatComesNextQuizLayer.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Puzzle games: connect the dots, tricky maze, spot the differences, memory, jigsaws, what comes
// next, missing and hidden objects.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addPuzzlesQuizzes(QuizEntries& entries) {
    entries.add<Quiz::ConnectTheDotsQuizLayer>("ConnectTheDots");
    entries.add<Quiz::ConnectTheDotsQuizLayerV2>("ConnectTheDotsV2");
    entries.add<Quiz::ConnectTheDotsAndTraceQuiz>("ConnectTheDotsAndTraceQuiz");
    entries.add<Quiz::ConnectTheDotsAndFillColorQuiz>("ConnectTheDotsAndFillColorQuiz");
    entries.add<Quiz::JigsawPuzzleLayer>("JigsawPuzzle");
    entries.add<Quiz::JigsawJumbleQuiz>("JigsawJumbleQuiz");
    entries.add<Quiz::HiddenItemsQuizLayer>("HiddenItems");
    entries.add<Quiz::OddItemsQuizLayer>("OddItems");
    entries.add<Quiz::MissingObjects>("MissingObjects");
    entries.add<Quiz::WhatComesNextQuizLayer>("WhatComesNext");
    entries.add<Quiz::TrickyMaze>("TrickyMaze");
    entries.add<Quiz::MemoryGame>("MemoryGame");
    entries.add<Quiz::FindFourDifferencesQuizLayer>("SpotDifferences");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
