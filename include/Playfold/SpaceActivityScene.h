#pragma once
// The space activity: a child picks a character, builds a spaceship from four parts, chooses a
// planet and flies to it. All four stages live in this one scene; the quiz factory answers the node
// key "Playfold.SpaceActivityScene" with create() itself.

#include "common/base/BaseScene.h"

namespace QvApp {
namespace Playfold {

class SpaceActivityScene : public Common::BaseScene {
public:
    // The new scene (autoreleased); null only when it cannot be allocated.
    static SpaceActivityScene* create();
    ~SpaceActivityScene() override;
    void onEnter() override;

    // Planets reached or flown towards in this visit of the scene; back to 0 when a scene goes.
    static unsigned int nPlanetsVisited;

private:
    SpaceActivityScene();
};

}  // namespace Playfold
}  // namespace QvApp
