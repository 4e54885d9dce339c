#include "pages/ParentPageScene.h"

#include "cocos2d.h"
#include "pages/ParentsControlV2.h"
#include "resources/AudioManager.h"

namespace QvApp {
namespace Scenes {

ParentPageScene* ParentPageScene::create() {
    auto* scene = new ParentPageScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

void ParentPageScene::onEnter() {
    Common::BaseScene::onEnter();
    // A scene entered again shows a fresh page in place of the old one.
    if (pageLayer) {
        removeChild(pageLayer, true);
        pageLayer = nullptr;
    }
    if (auto* layer = Controls::ParentsControlV2::create()) {
        addChild(layer);
        pageLayer = layer;
    } else {
        cocos2d::log("ParentPageScene::onEnter: the parents' corner could not be built");
    }
    Services::AudioManager::getInstance()->playBackgroundMusicFromId("background_home", 0.3f);
}

}  // namespace Scenes
}  // namespace QvApp
