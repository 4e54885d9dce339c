/*
 * Builds the home page scene around a layer that the factory makes for the URI. The constructor
 * loads the layer before handing it to the base scene and adding it as a child; entering the scene
 * then starts the music.
 */
#include "pages/PageScene.h"

#include "common/base/BaseLayer.h"
#include "cocos2d.h"
#include "resources/AudioManager.h"
#include "services/BigFactory.h"

namespace QvApp {
namespace Scenes {

const std::string PageScene::LayerKey = "Corvane.HomePageLayer";

void PageMusic::start() { Services::AudioManager::getInstance()->playBackgroundMusicFromId(Id, Volume); }

PageScene* PageScene::create(std::string uri) {
    auto* scene = new (std::nothrow) PageScene(uri);
    if (!scene) return nullptr;
    scene->autorelease();
    return scene;
}

PageScene::PageScene(const std::string& uri) {
    cocos2d::Node* node = Common::BigFactory::getInstance()->createNode(LayerKey, uri);
    // The cast gives null both for a missing node and for one that is not a BaseLayer, so one
    // check covers both.
    auto* layer = dynamic_cast<Common::BaseLayer*>(node);
    if (!layer) {
        cocos2d::log("PageScene: no home page layer for \"%s\"; the page stays empty", uri.c_str());
        return;
    }
    layer->setTag(LayerTag);
    layer->load(uri);
    setPageLayer(layer);
    addChild(layer);
}

PageScene::~PageScene() { dispose(); }

void PageScene::onEnter() {
    Common::BaseScene::onEnter();
    PageMusic::start();
}


}  // namespace Scenes
}  // namespace QvApp
