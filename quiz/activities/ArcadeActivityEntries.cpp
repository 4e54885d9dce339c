/*
 * Registers the creators of the eight arcade layers in the map that opens activities by node key.
 * Each creator builds its layer and the scene around it only when it is called.
 */
#include "Playfold/Activities.h"
#include "activities/ActivityScene.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

// The arcade group: one line per activity, its node key "Playfold." + its class.
void addArcadeActivityNodes(std::map<std::string, NodeCreator>& creators) {
    // The creator keeps the key as a pointer for its log line, so it must be a string that lasts,
    // such as a literal. A key registered twice keeps the later creator.
    addActivity<Playfold::RingTossActivityLayer>(creators, "Playfold.RingTossActivityLayer");
    addActivity<Playfold::RoadCrossingActivityLayer>(creators, "Playfold.RoadCrossingActivityLayer");
    addActivity<Playfold::BasketballActivityLayer>(creators, "Playfold.BasketballActivityLayer");
    addActivity<Playfold::KittenPlayActivityLayer>(creators, "Playfold.KittenPlayActivityLayer");
    addActivity<Playfold::ArcheryActivityLayer>(creators, "Playfold.ArcheryActivityLayer");
    addActivity<Playfold::CircusActivityLayer>(creators, "Playfold.CircusActivityLayer");
    addActivity<Playfold::WhackMouseActivityLayer>(creators, "Playfold.WhackMouseActivityLayer");
    addActivity<Playfold::OctopusActivityLayer>(creators, "Playfold.OctopusActivityLayer");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
