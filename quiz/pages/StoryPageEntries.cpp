#include "framework/QuizFactoryTables.h"
#include "pages/PageScene.h"
#include "pages/StoryScene.h"
#include "services/Constants.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

void addStoryPageNodes(std::map<std::string, NodeCreator>& creators) {
    const NodeCreator pageScene = [](const std::string& uri) -> cocos2d::Node* {
        return Scenes::PageScene::create(uri);
    };
    const NodeCreator storyScene = [](const std::string& uri) -> cocos2d::Node* {
        return Scenes::StoryScene::create(uri);
    };
    for (const std::string& key : {std::string("Corvane.PageScene"), std::string("HomePage")}) creators[key] = pageScene;
    for (const std::string& key : {std::string("Corvane.StoryScene"), PageName::StoryPage, std::string("storypage")})
        creators[key] = storyScene;
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
