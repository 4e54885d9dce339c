#include "framework/QuizFactoryTables.h"
#include "games/world/BodyPartsQuiz.h"
#include "games/world/BodyPartsV2Quiz.h"
#include "games/world/BuildRobotQuiz.h"
#include "games/world/BuildTheToysQuiz.h"
#include "games/world/BuildTheToysQuizV2.h"
#include "games/world/FillShapeHolesQuiz.h"
#include "games/world/FiveSensesQuiz.h"
#include "games/world/FloatSinkQuiz.h"
#include "games/world/HealthIsWealthQuiz.h"
#include "games/world/HomeSweetHomeQuiz.h"
#include "games/world/LifeCycleQuiz.h"
#include "games/world/MumAndBabyQuiz.h"
#include "games/world/ShapesMatchingQuiz.h"
#include "games/world/StatesOfMatterQuiz.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// World-around-us and building quizzes: matter, body, senses, life cycles, habitats, health, float
// or sink, robots and toys, shape holes and shape matching.
// One line per quiz class of this folder, by quiz name:
//     entries.add<Quiz::SomeQuizClass>("SomeQuizName");
void addWorldQuizzes(QuizEntries& entries) {
    entries.add<Quiz::BuildTheToysQuiz>("BuildTheToysQuiz");
    entries.add<Quiz::BuildTheToysQuizV2>("BuildTheToysQuizV2");
    entries.add<Quiz::FillShapeHolesQuiz>("FillShapeHolesQuiz");
    entries.add<Quiz::LifeCycleQuiz>("LifeCycleQuiz");
    entries.add<Quiz::FloatSinkQuiz>("FloatSinkQuiz");
    entries.add<Quiz::MumAndBabyQuiz>("MumAndBabyQuiz");
    entries.add<Quiz::FiveSensesQuiz>("FiveSensesQuiz");
    entries.add<Quiz::StatesOfMatterQuiz>("StatesOfMatterQuiz");
    entries.add<Quiz::HomeSweetHomeQuiz>("HomeSweetHomeQuiz");
    entries.add<Quiz::BodyPartsQuiz>("BodyPartsQuiz");
    entries.add<Quiz::BodyPartsV2Quiz>("BodyPartsV2Quiz");
    entries.add<Quiz::HealthIsWealthQuiz>("HealthIsWealthQuiz");
    entries.add<Quiz::ShapesMatchingQuiz>("ShapesMatchingQuiz");
    entries.add<Quiz::BuildRobotQuiz>("BuildRobotQuiz");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
