/*
 * Adds to a map of node makers the entry that creates a ParentPageScene, ignoring the URI it is
 * asked with.
 */
#include "framework/QuizFactoryTables.h"
#include "pages/ParentPageScene.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

void addParentsPageNodes(std::map<std::string, NodeCreator>& creators) {
    creators["Corvane.ParentPageScene"] = [](const std::string& /*uri*/) -> cocos2d::Node* {
        return Scenes::ParentPageScene::create();
    };
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
