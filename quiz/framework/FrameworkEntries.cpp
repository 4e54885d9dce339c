#include "framework/CountTheFeaturesQuiz.h"
#include "framework/QuizFactoryTables.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

void addFrameworkQuizzes(QuizEntries& entries) {
    // The one quiz class of the framework itself.
    entries.add<Quiz::CountTheFeaturesQuiz>("CountTheFeaturesQuiz");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
