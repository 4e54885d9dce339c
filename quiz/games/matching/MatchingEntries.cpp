#include "framework/QuizFactoryTables.h"
#include "games/matching/BingoQuiz.h"
#include "games/matching/BingoQuizV2.h"
#include "games/matching/MatchItemsGridQuiz.h"
#include "games/matching/MatchItemsGridV2Quiz.h"
#include "games/matching/MatchTheShadow.h"
#include "games/matching/MatchTheShadowActivity.h"
#include "games/matching/SequentialMatchTheShadow.h"
#include "games/matching/SortItOut.h"
#include "games/matching/SortTheObjectsQuiz.h"
#include "games/matching/SortTheObjectsV2Quiz.h"
#include "games/matching/VerticalMatchQuiz.h"
#include "games/matching/VerticalMatchQuizLayer.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Matching, sorting and sequence quizzes: shadows, bingo, drag to match, grids, odd one out, same or
// different, sorting, sequences, vertical matching, clock reading.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addMatchingQuizzes(QuizEntries& entries) {
    entries.add<Quiz::BingoQuiz>("BingoQuiz");
    entries.add<Quiz::BingoQuizV2>("BingoQuizV2");
    entries.add<Quiz::MatchItemsGridQuiz>("MatchItemsGridQuiz");
    entries.add<Quiz::MatchItemsGridV2Quiz>("MatchItemsGridV2Quiz");
    entries.add<Quiz::MatchTheShadow>("MatchTheShadow");
    entries.add<Quiz::MatchTheShadowActivity>("MatchTheShadowActivity");
    entries.add<Quiz::SequentialMatchTheShadow>("SequentialMatchTheShadow");
    entries.add<Quiz::SortItOut>("SortItOut");
    entries.add<Quiz::SortTheObjectsQuiz>("SortTheObjectsQuiz");
    entries.add<Quiz::SortTheObjectsV2Quiz>("SortTheObjectsV2Quiz");
    entries.add<Quiz::VerticalMatchQuiz>("VerticalMatchQuiz");
    entries.add<Quiz::VerticalMatchQuizLayer>("VerticalMatch");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
