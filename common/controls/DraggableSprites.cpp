/*
 * Lets a sprite be dragged onto one of its targets or sends it home. The touch handlers follow the
 * finger and end in drop(), which asks matchingTarget() for a hit. A CommonDraggableSprite then
 * locks itself through matched and announces the match with an event. A RespawnableDraggableSprite
 * also needs its centre on a drawn part of the target; it moves over to that target and leaves a
 * fresh copy at home.
 */
#include "controls/DraggableSprites.h"

#include <algorithm>
#include <unordered_map>

#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Touch.h"
#include "dom/DomUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"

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
    // Returning before the base call leaves isTouchActive unset, and the later handlers then
    // ignore this touch.
    if (matched || touches.empty() || !getParent()) return;
    BaseSprite::onTouchesBegan(touches, event);
    // Stops a flight home still under way, which would pull the sprite from the finger.
    stopAllActions();
    // Keeps the grabbed spot under the finger. A sprite at (100, 100) grabbed at (110, 95) has
    // offset (-10, 5), so a finger at (200, 200) puts it at (190, 205).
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
    // Must stay last: listeners called by drop() may remove the sprite, and it may be gone on
    // return.
    drop();
}

void CommonDraggableSprite::onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (!isTouchActive) return;
    BaseSprite::onTouchesCancelled(touches, event);
    setLocalZOrder(savedZOrder);
    // A cancelled drag goes home without testing the targets, even when it lies over one.
    goHome();
}

// Returns the first target in list order that fits, not the one with the largest overlap. The name
// may match either the selector or the node name, and an overlap equal to the threshold is enough.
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
    // Set before the event goes out, so listeners see the match; from here on new touches are
    // refused.
    matched = true;
    if (snapToTarget && getParent()) {
        cocos2d::Rect box = Common::DomUtils::getWorldBoundingBox(target);
        // The box is in world space, while a position counts in the parent's space.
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
    if (!target || !liesOnDrawing(target)) {
        goHome();
        return false;
    }
    matched = true;  // stays where it was put on the target
    setScale(placedScale);
    cocos2d::Node* parent = getParent();
    if (parent) {
        // The copy is made and added while this sprite is still in its old parent; stayOn() takes
        // it out afterwards.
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

// A picture's alpha, one byte a pixel, rows from the top; empty when the picture has none or
// cannot be read (then its whole box counts as drawn).
struct PictureAlpha {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> alpha;
};

// Decodes each picture once per path and keeps the result for the life of the program.
const PictureAlpha& pictureAlpha(const std::string& path) {
    static std::unordered_map<std::string, PictureAlpha> decoded;
    auto found = decoded.find(path);
    if (found != decoded.end()) return found->second;
    // The entry is stored before decoding, so a picture that fails stays cached as empty and isn't
    // read again. References into an unordered_map remain valid when it grows.
    PictureAlpha& out = decoded[path];
    cocos2d::Image image;
    if (!image.initWithImageFile(path) || !image.hasAlpha() || !image.getData()) return out;
    const size_t pixels = static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight());
    // The loop below reads four bytes per pixel, so shorter data is turned away first.
    if (static_cast<size_t>(image.getDataLen()) < 4 * pixels) return out;
    out.width = image.getWidth();
    out.height = image.getHeight();
    out.alpha.resize(pixels);
    const unsigned char* rgba = image.getData();
    for (size_t i = 0; i < pixels; ++i) out.alpha[i] = rgba[4 * i + 3];
    return out;
}

}  // namespace

// Tests one point, the sprite's position, against the target's box and then against the picture's
// alpha. Where no alpha can be had, being inside the box is enough.
bool RespawnableDraggableSprite::liesOnDrawing(cocos2d::Node* target) const {
    if (!getParent()) return false;
    const cocos2d::Vec2 centre = target->convertToNodeSpace(getParent()->convertToWorldSpace(getPosition()));
    const cocos2d::Size size = target->getContentSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > size.width || centre.y > size.height) return false;
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(target);
    if (!sprite || !sprite->getTexture() || sprite->getTexture()->getPath().empty()) return true;
    const PictureAlpha& picture = pictureAlpha(sprite->getTexture()->getPath());
    if (picture.alpha.empty() || size.width <= 0 || size.height <= 0) return true;
    const int column = std::clamp(static_cast<int>(centre.x * picture.width / size.width), 0, picture.width - 1);
    // Node y runs upwards and picture rows downwards, hence the flip. With a 50 by 50 target and a
    // 100 by 100 picture, the point (25, 40) reads column 50, row 20. A point right on the far
    // edge would give 100, and the clamp makes it 99.
    const int row = std::clamp(static_cast<int>((size.height - centre.y) * picture.height / size.height), 0,
                               picture.height - 1);
    return picture.alpha[static_cast<size_t>(row) * static_cast<size_t>(picture.width) + static_cast<size_t>(column)] >= 128;
}

namespace {
// Multiplies the x scales from the node up to the root; y is taken to be the same.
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
    // Must be read before the sprite leaves its parent, whose space the position belongs to.
    const cocos2d::Vec2 world = parent->convertToWorldSpace(getPosition());
    const float targetScale = worldScale(target);
    // Makes up for the change of parent: scale 0.5 under a world scale of 2 becomes 0.25 under 4,
    // so both show at size 1. A target scaled to zero would divide by zero, so the scale is kept
    // then.
    const float scale = targetScale != 0.0f ? getScale() * worldScale(parent) / targetScale : getScale();
    // The parent may hold the last reference, so this one keeps the sprite alive between the two
    // parents.
    retain();
    removeFromParentAndCleanup(false);
    setPosition(target->convertToNodeSpace(world));
    setScale(scale);
    target->addChild(this, savedZOrder);
    release();
}

}  // namespace Controls
}  // namespace QvApp
