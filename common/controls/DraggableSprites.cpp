#include "controls/DraggableSprites.h"

#include "2d/ActionInterval.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Touch.h"
#include "dom/DomUtils.h"

namespace QvApp {
namespace Controls {

const std::string CommonDraggableSprite::PegMatchedEvent = "CommonDraggableSpritePegMatchedEvent";

CommonDraggableSprite* CommonDraggableSprite::create() {
    auto* s = new CommonDraggableSprite();
    s->init();
    s->autorelease();
    return s;
}

void CommonDraggableSprite::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (matched || touches.empty() || !getParent()) return;
    BaseSprite::onTouchesBegan(touches, event);
    stopAllActions();
    _grabOffset = getPosition() - getParent()->convertToNodeSpace(touches.front()->getLocation());
    savedZOrder = getLocalZOrder();
    setLocalZOrder(savedZOrder + 1000);  // above its neighbours while dragged
}

void CommonDraggableSprite::onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
    if (!isTouchActive || matched || touches.empty() || !getParent()) return;
    dragPosition = getParent()->convertToNodeSpace(touches.front()->getLocation()) + _grabOffset;
    setPosition(dragPosition);
}

void CommonDraggableSprite::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (!isTouchActive) return;
    BaseSprite::onTouchesEnded(touches, event);
    setLocalZOrder(savedZOrder);
    drop();
}

void CommonDraggableSprite::onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (!isTouchActive) return;
    BaseSprite::onTouchesCancelled(touches, event);
    setLocalZOrder(savedZOrder);
    goHome();
}

cocos2d::Node* CommonDraggableSprite::matchingTarget() {
    for (cocos2d::Node* t : targets) {
        if (!t) continue;
        if (Common::DomUtils::getSelector(t) != targetName && t->getName() != targetName) continue;
        if (Common::DomUtils::spriteOverlapPercentage(this, t) >= matchThreshold) return t;
    }
    return nullptr;
}

void CommonDraggableSprite::goHome() { runAction(cocos2d::MoveTo::create(0.25f, homePosition)); }

bool CommonDraggableSprite::drop() {
    cocos2d::Node* target = matchingTarget();
    if (!target) {
        goHome();
        return false;
    }
    matched = true;
    if (snapToTarget && getParent()) {
        cocos2d::Rect box = Common::DomUtils::getWorldBoundingBox(target);
        setPosition(getParent()->convertToNodeSpace(cocos2d::Vec2(box.getMidX(), box.getMidY())));
    }
    retain();  // listeners may remove this sprite
    cocos2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(PegMatchedEvent, this);
    release();
    return true;
}

RespawnableDraggableSprite* RespawnableDraggableSprite::create() {
    auto* s = new RespawnableDraggableSprite();
    s->init();
    s->autorelease();
    return s;
}

bool RespawnableDraggableSprite::drop() {
    cocos2d::Node* target = matchingTarget();
    if (!target) {
        goHome();
        return false;
    }
    matched = true;  // stays where it was put on the target
    setScale(placedScale);
    cocos2d::Node* parent = getParent();
    if (parent) {
        auto* copy = create();
        copy->imagePath = imagePath;
        copy->snapToTarget = snapToTarget;
        copy->matchThreshold = matchThreshold;
        copy->targetName = targetName;
        copy->targets = targets;
        copy->homePosition = homePosition;
        copy->scaleValue = scaleValue;
        copy->placedScale = placedScale;
        if (!imagePath.empty()) copy->initWithFile(imagePath);
        copy->setScale(scaleValue);
        copy->setPosition(homePosition);
        Common::DomUtils::setSelector(copy, Common::DomUtils::getSelector(this));
        parent->addChild(copy, savedZOrder);
        _spawn = copy;
        stayOn(target);
    }
    return true;
}

namespace {
float worldScale(const cocos2d::Node* node) {
    float scale = 1.0f;
    for (; node; node = node->getParent()) scale *= node->getScaleX();
    return scale;
}
}  // namespace

// The placed sprite leaves its home (a tray or panel its host may empty and refill) for the target
// itself: it keeps its place and its size on the screen and goes wherever the target goes.
void RespawnableDraggableSprite::stayOn(cocos2d::Node* target) {
    cocos2d::Node* parent = getParent();
    if (!parent || parent == target) return;
    const cocos2d::Vec2 world = parent->convertToWorldSpace(getPosition());
    const float targetScale = worldScale(target);
    const float scale = targetScale != 0.0f ? getScale() * worldScale(parent) / targetScale : getScale();
    retain();
    removeFromParentAndCleanup(false);
    setPosition(target->convertToNodeSpace(world));
    setScale(scale);
    target->addChild(this, savedZOrder);
    release();
}

}  // namespace Controls
}  // namespace QvApp
