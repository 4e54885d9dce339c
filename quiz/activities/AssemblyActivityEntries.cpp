#include "Playfold/Activities.h"
#include "activities/ActivityScene.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

void addAssemblyActivityNodes(std::map<std::string, NodeCreator>& creators) {
    addActivity<Playfold::CarPartsAssemblingActivityLayer>(creators, "Playfold.CarPartsAssemblingActivityLayer");
    addActivity<Playfold::AlphabetShadowActivityLayer>(creators, "Playfold.AlphabetShadowActivityLayer");
    addActivity<Playfold::ShipPartsAssemblingActivityLayer>(creators, "Playfold.ShipPartsAssemblingActivityLayer");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
