/*
 * Registers the creators of six activity layers under their node keys; a layer is built only when
 * its creator is called.
 */
#include "Playfold/Activities.h"
#include "activities/ActivityScene.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

void addRunnerActivityNodes(std::map<std::string, NodeCreator>& creators) {
    // Class and key are given separately and nothing compares them: a mismatch compiles and opens
    // another activity under that key.
    addActivity<Playfold::GrassHopperGameActivityLayer>(creators, "Playfold.GrassHopperGameActivityLayer");
    addActivity<Playfold::RunnerFoxActivityLayer>(creators, "Playfold.RunnerFoxActivityLayer");
    addActivity<Playfold::HurdleJumpActivityLayer>(creators, "Playfold.HurdleJumpActivityLayer");
    addActivity<Playfold::RushLanesActivityLayer>(creators, "Playfold.RushLanesActivityLayer");
    addActivity<Playfold::NailActivityLayer>(creators, "Playfold.NailActivityLayer");
    addActivity<Playfold::HelicopterGameActivityLayer>(creators, "Playfold.HelicopterGameActivityLayer");
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
