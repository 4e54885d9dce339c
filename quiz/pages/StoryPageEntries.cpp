#include "framework/QuizFactoryTables.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

void addStoryPageNodes(std::map<std::string, NodeCreator>& /*creators*/) {}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
