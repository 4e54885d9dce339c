#pragma once

#include "common/base/BaseScene.h"

namespace QvApp {
namespace Scenes {

// The scene of the parents' corner ("Corvane.ParentPageScene"). The navigator builds it only after
// the parental gate has been passed: the protocol router sends every link to this page to the gate.
// On entering it puts up a fresh parents' corner layer and starts the home music.
class ParentPageScene : public Common::BaseScene {
public:
    static ParentPageScene* create();

    void onEnter() override;

protected:
    ParentPageScene() = default;
};

}  // namespace Scenes
}  // namespace QvApp
