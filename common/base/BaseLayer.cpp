/*
 * Gives page layers do-nothing defaults and one multi-touch listener that forwards to virtual
 * handlers, so a subclass overrides a handler instead of building a listener. No touches arrive
 * through it until addTouchEventListener is called. The listener pointer doubles as the state:
 * while it is null, pause, resume and remove do nothing.
 */
#include "common/base/BaseLayer.h"

#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"

namespace QvApp {
namespace Common {

bool BaseLayer::load(std::string) { return true; }
void BaseLayer::dispose() {}

// On false, BaseScene::onWindowResized falls back to keepPageLayoutInWindow, so an override
// returns true only after a real new layout.
bool BaseLayer::relayout() { return false; }

void BaseLayer::addTouchEventListener() {
    // Without this check a second call would register another listener and each touch would reach
    // the handlers twice.
    if (_touchListener) return;
    _touchListener = cocos2d::EventListenerTouchAllAtOnce::create();
    _touchListener->onTouchesBegan = [this](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) {
        onTouchesBeganCustom(t, e);
    };
    _touchListener->onTouchesMoved = [this](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) {
        onTouchesMovedCustom(t, e);
    };
    _touchListener->onTouchesEnded = [this](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) {
        onTouchesEndedCustom(t, e);
    };
    _touchListener->onTouchesCancelled = [this](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) {
        onTouchesCancelledCustom(t, e);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void BaseLayer::pauseTouchEventListener() {
    // The listener stays registered, so resuming only has to enable it.
    if (_touchListener) _touchListener->setEnabled(false);
}

void BaseLayer::resumeTouchEventListener() {
    if (_touchListener) _touchListener->setEnabled(true);
}

void BaseLayer::removeTouchEventListener() {
    if (!_touchListener) return;
    getEventDispatcher()->removeEventListener(_touchListener);
    // The pointer holds no reference of its own; clearing it also lets a later add register a new
    // listener.
    _touchListener = nullptr;
}

void BaseLayer::onTouchesBeganCustom(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {}
void BaseLayer::onTouchesMovedCustom(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {}
void BaseLayer::onTouchesEndedCustom(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {}
void BaseLayer::onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {}

}  // namespace Common
}  // namespace QvApp
