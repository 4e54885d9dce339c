#include "framework/QuizFactoryTables.h"
#include "games/tapcatch/BubbleCatchQuiz.h"
#include "games/tapcatch/ChristmasTreeDecorationQuiz.h"
#include "games/tapcatch/FlyingShapesQuiz.h"
#include "games/tapcatch/HalloweenQuiz.h"
#include "games/tapcatch/HangingFruitsQuiz.h"
#include "games/tapcatch/HideAndSeekQuiz.h"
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
    entries.add<Quiz::ThemeBingoQuiz>("ThemeBingoQuiz");
    entries.add<Quiz::HangingFruitsQuiz>("HangingFruitsQuiz");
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
