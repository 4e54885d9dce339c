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

    // The view and the page's layout. A page is laid out for the view's design area of the moment
    // it is built. When the window changes shape, a page that lays itself out again follows it; one
    // that cannot keeps the design area it was laid out for, shown whole and as large as the window
    // allows (keepPageLayoutInWindow), until the next page is built for the window as it then is
    // (layOutNextPageForWindow, which the navigator calls before it builds a page; when no page
    // could be built, runningPageStays gives the running page back its view).
    static void layOutNextPageForWindow();
    static void keepPageLayoutInWindow();
    static void runningPageStays();
};

}  // namespace Services
}  // namespace QvApp
