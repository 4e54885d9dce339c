#include "framework/QuizBaseScene.h"
#include "framework/QuizFactoryTables.h"
#include "services/Constants.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// A run of quizzes is one QuizBaseScene made from the page URI, under each of its three keys.
void addQuizSceneNodes(std::map<std::string, NodeCreator>& creators) {
    const NodeCreator scene = [](const std::string& uri) -> cocos2d::Node* {
        return Scenes::QuizBaseScene::create(uri);
    };
    creators["Corvane.QuizBaseScene"] = scene;
    creators[PageName::QuizPage] = scene;
    creators["PlayGroundPage"] = scene;
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
