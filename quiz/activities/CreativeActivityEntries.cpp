#include "Playfold/ActivityPage.h"
#include "Playfold/IceCreamTruckActivityLayer.h"
#include "Playfold/QueenMakeupActivityLayer.h"
#include "activities/ActivityScene.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// The activity page's group: the two free-play activities opened by their node keys. The car race,
// the car selection and the piano open on the activity page ("ActivityPage"), not by a key.
void addCreativeActivityNodes(std::map<std::string, NodeCreator>& creators) {
    addActivity<Playfold::IceCreamTruckActivityLayer>(creators, "Playfold.IceCreamTruckActivityLayer");
    addActivity<Playfold::QueenMakeupActivityLayer>(creators, "Playfold.QueenMakeupActivityLayer");
}

void registerActivityPage() { Playfold::ActivityFactory::registerWithBigFactory(); }

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
