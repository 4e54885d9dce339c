#include "common/base/BaseScene.h"

#include "common/base/BaseLayer.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerKeyboard.h"
#include "common/ads/AdsManager.h"
#include "services/Navigator.h"

namespace QvApp {
namespace Common {

BaseScene::~BaseScene() = default;

void BaseScene::onEnter() {
    cocos2d::Scene::onEnter();
    if (!_resizeListener) {
        // Scene-graph priority: only the running scene hears it, and the listener goes with the scene.
        _resizeListener = cocos2d::EventListenerCustom::create(WindowResizedEvent,
                                                               [this](cocos2d::EventCustom*) { onWindowResized(); });
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_resizeListener, this);
    }
    if (_backKeyListener) return;
    _backKeyListener = cocos2d::EventListenerKeyboard::create();
    _backKeyListener->onKeyReleased = [this](cocos2d::EventKeyboard::KeyCode key, cocos2d::Event*) {
        if (key != cocos2d::EventKeyboard::KeyCode::KEY_BACK) return;
        if (Services::Navigator::getCurrentBackkeyPriority() != 0) return;
        if (AdsManager::getInstance()->getRetryFlag()) return;
        onBackKeyPressed();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_backKeyListener, this);
}

void BaseScene::dispose() {
    auto* layer = dynamic_cast<BaseLayer*>(pageLayer);
    if (!layer || layer == _disposedLayer) return;
    _disposedLayer = layer;
    layer->dispose();
}

void BaseScene::onBackKeyPressed() { Services::Navigator::navigateBack(); }

bool BaseScene::onWindowResized() {
    if (!pageLayer || pageLayer == _disposedLayer) return false;
    auto* layer = dynamic_cast<BaseLayer*>(pageLayer);
    if (layer && layer->relayout()) return true;
    // A page that cannot lay itself out again (an activity) is shown whole, as it was laid out.
    Services::NavigableScene::keepPageLayoutInWindow();
    return false;
}

namespace {
// Pages that are not scenes themselves are shown in a base scene, as their page layer.
struct PageSceneRegistration {
    PageSceneRegistration() {
        Services::NavigableScene::setSceneMaker([](cocos2d::Node* page) -> cocos2d::Scene* {
            auto* scene = BaseScene::create();
            if (!scene) return nullptr;
            scene->addChild(page);
            scene->setPageLayer(page);
            return scene;
        });
    }
} pageSceneRegistration;
}  // namespace

}  // namespace Common
}  // namespace QvApp
