#pragma once

#include <functional>
#include <string>

namespace cocos2d {
class Node;
class Scene;
}  // namespace cocos2d

namespace QvApp {
namespace Services {

// What the navigator needs of the scene a page is shown in: the URI it was built from, and its
// disposal when the page is left. The framework's page scene (BaseScene) implements it.
class NavigableScene {
public:
    // Makes the scene that shows a page which is not a scene itself (the page becomes its child and
    // its page layer); registered once by the framework's page scene.
    using SceneMaker = std::function<cocos2d::Scene*(cocos2d::Node* page)>;

    virtual ~NavigableScene() = default;
    virtual void setUri(const std::string& uri) = 0;
    // Releases what the page holds; called when the page is left, before the next one enters.
    virtual void dispose() = 0;

    static void setSceneMaker(SceneMaker maker);
    static const SceneMaker& getSceneMaker();
};

}  // namespace Services
}  // namespace QvApp
