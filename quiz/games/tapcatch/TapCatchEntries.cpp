/*
 * Registers the tap-and-catch quiz classes with the quiz factory, tying each class to the name it
 * is known by. The class is a template argument, so its header has to be included here along with
 * its line below.
 */
#include "framework/QuizFactoryTables.h"
#include "games/tapcatch/BalanceQuiz.h"
#include "games/tapcatch/BalloonPopQuiz.h"
#include "games/tapcatch/BalloonPopUnlimitedQuiz.h"
#include "games/tapcatch/BalloonPopUnlimitedQuizV2.h"
#include "games/tapcatch/BalloonPopUnlimitedQuizV3.h"
#include "games/tapcatch/BalloonPopV2Quiz.h"
#include "games/tapcatch/BalloonPopV3Quiz.h"
#include "games/tapcatch/BubbleCatchQuiz.h"
#include "games/tapcatch/ChristmasTreeDecorationQuiz.h"
#include "games/tapcatch/ColorBallsQuiz.h"
#include "games/tapcatch/FeedTheSharkQuiz.h"
#include "games/tapcatch/FlyingShapesQuiz.h"
#include "games/tapcatch/HalloweenQuiz.h"
#include "games/tapcatch/HangingFruitsQuiz.h"
#include "games/tapcatch/HideAndSeekQuiz.h"
#include "games/tapcatch/HungryFrogQuiz.h"
#include "games/tapcatch/HungryFrogV2Quiz.h"
#include "games/tapcatch/HungryFrogV3Quiz.h"
#include "games/tapcatch/MusicInstrumentQuiz.h"
#include "games/tapcatch/MusicInstrumentV2Quiz.h"
#include "games/tapcatch/RainingFruitsQuiz.h"
#include "games/tapcatch/SeaWonderQuiz.h"
#include "games/tapcatch/ThemeBingoQuiz.h"
#include "games/tapcatch/ThemesInteractionQuiz.h"
#include "games/tapcatch/UnderwaterCatchQuiz.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Tap-and-catch and scene quizzes: balloons and balance, hungry frog, hide and seek, catching,
// themed and seasonal scenes, music instruments.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addTapCatchQuizzes(QuizEntries& entries) {
    // The name is a plain string that the compiler does not compare with the class. At present
    // every string equals its class name, but renaming a class leaves the string as it was, and a
    // misspelt one still compiles.
    entries.add<Quiz::BalanceQuiz>("BalanceQuiz");
    entries.add<Quiz::BalloonPopQuiz>("BalloonPopQuiz");
    entries.add<Quiz::BalloonPopV2Quiz>("BalloonPopV2Quiz");
    entries.add<Quiz::BalloonPopV3Quiz>("BalloonPopV3Quiz");
    // The version mark stands after "Quiz" in the unlimited balloon names but before it in the
    // other versioned names, as in BalloonPopV2Quiz. A name therefore has to be copied exactly
    // rather than put together by pattern.
    entries.add<Quiz::BalloonPopUnlimitedQuiz>("BalloonPopUnlimitedQuiz");
    entries.add<Quiz::BalloonPopUnlimitedQuizV2>("BalloonPopUnlimitedQuizV2");
    entries.add<Quiz::BalloonPopUnlimitedQuizV3>("BalloonPopUnlimitedQuizV3");
    entries.add<Quiz::ColorBallsQuiz>("ColorBallsQuiz");
    entries.add<Quiz::FeedTheSharkQuiz>("FeedTheSharkQuiz");
    entries.add<Quiz::HungryFrogQuiz>("HungryFrogQuiz");
    entries.add<Quiz::HungryFrogV2Quiz>("HungryFrogV2Quiz");
    entries.add<Quiz::HungryFrogV3Quiz>("HungryFrogV3Quiz");
    entries.add<Quiz::ThemeBingoQuiz>("ThemeBingoQuiz");
    entries.add<Quiz::HangingFruitsQuiz>("HangingFruitsQuiz");
    // This class also holds its name in its ClassName constant, as SeaWonderQuiz does. The string
    // here is written out separately, so a change to one has to be made in the other as well.
    entries.add<Quiz::RainingFruitsQuiz>("RainingFruitsQuiz");
    entries.add<Quiz::BubbleCatchQuiz>("BubbleCatchQuiz");
    entries.add<Quiz::FlyingShapesQuiz>("FlyingShapesQuiz");
    entries.add<Quiz::UnderwaterCatchQuiz>("UnderwaterCatchQuiz");
    entries.add<Quiz::HideAndSeekQuiz>("HideAndSeekQuiz");
    entries.add<Quiz::MusicInstrumentQuiz>("MusicInstrumentQuiz");
    entries.add<Quiz::MusicInstrumentV2Quiz>("MusicInstrumentV2Quiz");
    entries.add<Quiz::SeaWonderQuiz>("SeaWonderQuiz");
    entries.add<Quiz::ThemesInteractionQuiz>("ThemesInteractionQuiz");
    entries.add<Quiz::ChristmasTreeDecorationQuiz>("ChristmasTreeDecorationQuiz");
    entries.add<Quiz::HalloweenQuiz>("HalloweenQuiz");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
