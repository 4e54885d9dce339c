#include "framework/QuizFactoryTables.h"
#include "games/tapcatch/BalanceQuiz.h"
#include "games/tapcatch/BalloonPopQuiz.h"
#include "games/tapcatch/BalloonPopV2Quiz.h"
#include "games/tapcatch/BalloonPopV3Quiz.h"
#include "games/tapcatch/BalloonPopUnlimitedQuiz.h"
#include "games/tapcatch/BalloonPopUnlimitedQuizV2.h"
#include "games/tapcatch/BalloonPopUnlimitedQuizV3.h"
#include "games/tapcatch/ColorBallsQuiz.h"
#include "games/tapcatch/FeedTheSharkQuiz.h"
#include "games/tapcatch/HungryFrogQuiz.h"
#include "games/tapcatch/HungryFrogV2Quiz.h"
#include "games/tapcatch/HungryFrogV3Quiz.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// Tap-and-catch and scene quizzes: balloons and balance, hungry frog, hide and seek, catching,
// themed and seasonal scenes, music instruments.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addTapCatchQuizzes(QuizEntries& entries) {
    entries.add<Quiz::BalanceQuiz>("BalanceQuiz");
    entries.add<Quiz::BalloonPopQuiz>("BalloonPopQuiz");
    entries.add<Quiz::BalloonPopV2Quiz>("BalloonPopV2Quiz");
    entries.add<Quiz::BalloonPopV3Quiz>("BalloonPopV3Quiz");
    entries.add<Quiz::BalloonPopUnlimitedQuiz>("BalloonPopUnlimitedQuiz");
    entries.add<Quiz::BalloonPopUnlimitedQuizV2>("BalloonPopUnlimitedQuizV2");
    entries.add<Quiz::BalloonPopUnlimitedQuizV3>("BalloonPopUnlimitedQuizV3");
    entries.add<Quiz::ColorBallsQuiz>("ColorBallsQuiz");
    entries.add<Quiz::FeedTheSharkQuiz>("FeedTheSharkQuiz");
    entries.add<Quiz::HungryFrogQuiz>("HungryFrogQuiz");
    entries.add<Quiz::HungryFrogV2Quiz>("HungryFrogV2Quiz");
    entries.add<Quiz::HungryFrogV3Quiz>("HungryFrogV3Quiz");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
