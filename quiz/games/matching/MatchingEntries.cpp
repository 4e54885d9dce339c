/*
 * Registers the matching family of quizzes in the table the caller passes in, tying each class as
 * a template argument to a name string. The function keeps no state of its own: it only calls add
 * on the entries object. The name is written by hand and not derived from the class, so renaming a
 * class leaves its string, and whatever refers to that string, unchanged.
 */
#include "framework/QuizFactoryTables.h"
#include "games/matching/BingoQuiz.h"
#include "games/matching/BingoQuizV2.h"
#include "games/matching/BubbleSequenceQuiz.h"
#include "games/matching/CaterpillarMatchQuiz.h"
#include "games/matching/DragToMatchQuiz.h"
#include "games/matching/HopQuiz.h"
#include "games/matching/JigsawV2Quiz.h"
#include "games/matching/JoinThePiecesQuiz.h"
#include "games/matching/MatchItemsGridQuiz.h"
#include "games/matching/MatchItemsGridV2Quiz.h"
#include "games/matching/MatchTheShadow.h"
#include "games/matching/MatchTheShadowActivity.h"
#include "games/matching/OddInGroupQuiz.h"
#include "games/matching/OddOneOutQuiz.h"
#include "games/matching/OddOneOutV2Quiz.h"
#include "games/matching/SameVsDifferentQuiz.h"
#include "games/matching/SequenceCrawlQuiz.h"
#include "games/matching/SequentialMatchTheShadow.h"
#include "games/matching/SortItOut.h"
#include "games/matching/SortTheObjectsQuiz.h"
#include "games/matching/SortTheObjectsV2Quiz.h"
#include "games/matching/TickTockQuiz.h"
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
    // A V2 quiz is a class of its own with its own name, so adding it does not replace the first
    // form: "BingoQuiz" and "BingoQuizV2" are separate entries.
    entries.add<Quiz::BingoQuizV2>("BingoQuizV2");
    entries.add<Quiz::BubbleSequenceQuiz>("BubbleSequenceQuiz");
    entries.add<Quiz::CaterpillarMatchQuiz>("CaterpillarMatchQuiz");
    entries.add<Quiz::DragToMatchQuiz>("DragToMatchQuiz");
    entries.add<Quiz::HopQuiz>("HopQuiz");
    entries.add<Quiz::JigsawV2Quiz>("JigsawV2Quiz");
    entries.add<Quiz::JoinThePiecesQuiz>("JoinThePiecesQuiz");
    entries.add<Quiz::MatchItemsGridQuiz>("MatchItemsGridQuiz");
    entries.add<Quiz::MatchItemsGridV2Quiz>("MatchItemsGridV2Quiz");
    entries.add<Quiz::MatchTheShadow>("MatchTheShadow");
    // This class derives from MatchTheShadow but has its own create(), so it needs an entry
    // separate from its base's.
    entries.add<Quiz::MatchTheShadowActivity>("MatchTheShadowActivity");
    entries.add<Quiz::OddInGroupQuiz>("OddInGroupQuiz");
    // The name lacks the class's "Quiz" ending, unlike the V2 entry below it, so the string can't
    // be worked out from the class name.
    entries.add<Quiz::OddOneOutQuiz>("OddOneOut");
    entries.add<Quiz::OddOneOutV2Quiz>("OddOneOutV2Quiz");
    entries.add<Quiz::SameVsDifferentQuiz>("SameVsDifferent");
    entries.add<Quiz::SequenceCrawlQuiz>("SequenceCrawlQuiz");
    entries.add<Quiz::SequentialMatchTheShadow>("SequentialMatchTheShadow");
    entries.add<Quiz::SortItOut>("SortItOut");
    entries.add<Quiz::SortTheObjectsQuiz>("SortTheObjectsQuiz");
    entries.add<Quiz::SortTheObjectsV2Quiz>("SortTheObjectsV2Quiz");
    entries.add<Quiz::TickTockQuiz>("TickTockQuiz");
    entries.add<Quiz::VerticalMatchQuiz>("VerticalMatchQuiz");
    // Two classes have nearly the same name here: "VerticalMatch" means the QuizLayer class, while
    // "VerticalMatchQuiz" above means the other one. Swapping the strings would still compile.
    entries.add<Quiz::VerticalMatchQuizLayer>("VerticalMatch");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
