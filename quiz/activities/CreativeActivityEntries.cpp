#include "Playfold/ActivityPage.h"
#include "Playfold/IceCreamTruckActivityLayer.h"
#include "Playfold/QueenMakeupActivityLayer.h"
#include "activities/ActivityScene.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// The activity page's group: the two free-play activities opened by their node keys. The car race,
// the car selection and the piano open on the activity page ("ActivityPage"): the keys of the first
// two are registered but give no node.
void addCreativeActivityNodes(std::map<std::string, NodeCreator>& creators) {
    addActivity<Playfold::IceCreamTruckActivityLayer>(creators, "Playfold.IceCreamTruckActivityLayer");
    addActivity<Playfold::QueenMakeupActivityLayer>(creators, "Playfold.QueenMakeupActivityLayer");
    creators["Playfold.CarRacingActivityLayerV1"] = nullptr;
    creators["Playfold.CarSelectionActivityLayerV1"] = nullptr;
}

void registerActivityPage() { Playfold::ActivityFactory::registerWithBigFactory(); }

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
