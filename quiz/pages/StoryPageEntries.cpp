#include "framework/QuizFactoryTables.h"
#include "pages/PageScene.h"
#include "pages/StoryScene.h"
#include "services/Constants.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

void addStoryPageNodes(std::map<std::string, NodeCreator>& creators) {
    const NodeCreator storyScene = [](const std::string& uri) -> cocos2d::Node* {
        return Scenes::StoryScene::create(uri);
    };
    // "HomePage" gives the same scene; the home page's entries add it.
    creators["Corvane.PageScene"] = [](const std::string& uri) -> cocos2d::Node* {
        return Scenes::PageScene::create(uri);
    };
    for (const std::string& key : {std::string("Corvane.StoryScene"), PageName::StoryPage, std::string("storypage")})
        creators[key] = storyScene;
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
