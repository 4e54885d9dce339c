#include "framework/QuizFactoryTables.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

void addFrameworkQuizzes(std::map<int, LayerCreator>& /*creators*/) {}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
