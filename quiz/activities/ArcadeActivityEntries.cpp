#include "Playfold/Activities.h"
#include "activities/ActivityScene.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// The arcade group: one line per activity, its node key "Playfold." + its class.
void addArcadeActivityNodes(std::map<std::string, NodeCreator>& creators) {
    (void)creators;
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
