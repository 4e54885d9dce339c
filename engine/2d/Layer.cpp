/*
 * Provides a window-sized node with default touch handlers that subclasses override; apart from
 * the single-touch began hook, the handlers do nothing.
 */
#include "2d/Layer.h"

#include "base/Director.h"

namespace cocos2d {

Layer::Layer() {
    // Position ignores the anchor, yet the anchor is still centred, so scaling and rotation pivot
    // about the middle.
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer() = default;

Layer* Layer::create() {
    Layer* layer = new (std::nothrow) Layer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Layer::init() {
    setContentSize(_director->getWinSize());
    return true;
}

// Returning true claims the touch when a single-touch listener forwards here.
bool Layer::onTouchBegan(Touch*, Event*) { return true; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}

void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

}  // namespace cocos2d
