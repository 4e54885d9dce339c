#include "Playfold/Activities.h"
#include "base/Log.h"
#include "common/base/BaseScene.h"
#include "framework/QuizFactoryTables.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

namespace {

// An activity opens as a base scene holding its layer. A layer that cannot be made gives no node
// (rather than an empty scene the child could not leave by the activity's own button).
template <class Activity>
NodeCreator activityScene(const char* key) {
    return [key](const std::string&) -> cocos2d::Node* {
        cocos2d::Layer* layer = Activity::create();
        if (!layer) {
            cocos2d::log("%s: the activity could not be created", key);
            return nullptr;
        }
        auto* scene = BaseScene::create();
        if (scene) scene->addChild(layer);
        return scene;
    };
}

template <class Activity>
void addActivity(std::map<std::string, NodeCreator>& creators, const char* key) {
    creators[key] = activityScene<Activity>(key);
}

}  // namespace

void addAssemblyActivityNodes(std::map<std::string, NodeCreator>& creators) {
    addActivity<Playfold::CarPartsAssemblingActivityLayer>(creators, "Playfold.CarPartsAssemblingActivityLayer");
    addActivity<Playfold::AlphabetShadowActivityLayer>(creators, "Playfold.AlphabetShadowActivityLayer");
    addActivity<Playfold::ShipPartsAssemblingActivityLayer>(creators, "Playfold.ShipPartsAssemblingActivityLayer");
    // The space activity is its own scene: its four stages share it.
    creators["Playfold.SpaceActivityScene"] = [](const std::string&) -> cocos2d::Node* { return Playfold::SpaceActivityScene::create(); };
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
