#include "services/NavigableScene.h"

namespace QvApp {
namespace Services {

namespace {
NavigableScene::SceneMaker& maker() {
    static NavigableScene::SceneMaker registered;
    return registered;
}
}  // namespace

void NavigableScene::setSceneMaker(SceneMaker made) { maker() = std::move(made); }

const NavigableScene::SceneMaker& NavigableScene::getSceneMaker() { return maker(); }

}  // namespace Services
}  // namespace QvApp
