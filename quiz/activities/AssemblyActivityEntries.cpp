#include "Playfold/Activities.h"
#include "activities/ActivityScene.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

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
