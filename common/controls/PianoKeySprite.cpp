/*
 * Plays a key on touch and lets the finger slide along the row. The key where the touch began
 * receives all its moves and keeps the key now sounding in _held, which may be a sibling, while
 * _pressed belongs to the sounding key itself. press() and lift() change picture, width and state
 * before running their callbacks; slideTo() and endSlide() decide which key gets them.
 */
#include "controls/PianoKeySprite.h"

#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "dom/DomUtils.h"

namespace QvApp {
namespace Controls {

PianoKeySprite* PianoKeySprite::create(const cocos2d::Size& size, const std::string& pressedImage,
                                       const std::string& restImage, std::function<void()> onPress,
                                       std::function<void()> onRelease) {
    auto* k = new PianoKeySprite();
    if (!k->initWithFile(restImage) && !k->init()) {
        delete k;
        return nullptr;
    }
    k->autorelease();
    k->_pressedImage = pressedImage;
    k->_restImage = restImage;
    k->_onPress = std::move(onPress);
    k->_onRelease = std::move(onRelease);
    cocos2d::Size s = k->getContentSize();
    // A 50 x 200 picture asked to fill 100 x 300 is scaled by 2 and 1.5. Without a picture there
    // is nothing to scale, so the content size is set instead.
    if (s.width > 0 && s.height > 0 && size.width > 0 && size.height > 0)
        k->setScale(size.width / s.width, size.height / s.height);
    else if (size.width > 0 && size.height > 0)
        k->setContentSize(size);
    auto* listener = cocos2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [k](cocos2d::Touch* t, cocos2d::Event*) {
        // Returning false leaves the touch to other listeners; that happens off the key or when it
        // is already pressed.
        if (!k->press(t->getLocation())) return false;
        k->_held = k;
        return true;
    };
    listener->onTouchMoved = [k](cocos2d::Touch* t, cocos2d::Event*) { k->slideTo(t->getLocation()); };
    listener->onTouchEnded = [k](cocos2d::Touch*, cocos2d::Event*) { k->endSlide(); };
    listener->onTouchCancelled = [k](cocos2d::Touch*, cocos2d::Event*) { k->endSlide(); };
    k->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, k);
    return k;
}

bool PianoKeySprite::hits(const cocos2d::Vec2& p) const {
    if (!Common::DomUtils::getWorldBoundingBox(this).containsPoint(p)) return false;
    // isVisible() tells only of the node itself, so a hidden ancestor has to be looked for.
    for (const cocos2d::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool PianoKeySprite::press(const cocos2d::Vec2& p) {
    if (_pressed || !hits(p)) return false;
    _pressed = true;
    if (!_pressedImage.empty()) setTexture(_pressedImage);
    // Saved at each press because create() or a caller may have set any scale. With 2.0 at rest
    // and a touch-down scale of 0.9, the key goes to 1.8 and lift() restores 2.0.
    _restScale = getScaleX();
    setScaleX(_restScale * _downScale);
    if (_onPress) _onPress();
    return true;
}

void PianoKeySprite::lift() {
    // Keeps onRelease to one call for each press.
    if (!_pressed) return;
    _pressed = false;
    if (!_restImage.empty()) setTexture(_restImage);
    setScaleX(_restScale);
    if (_onRelease) _onRelease();
}

// Compares addresses and never reads through `key`, so it can be asked about a key that no longer
// exists.
bool PianoKeySprite::isSibling(const PianoKeySprite* key) const {
    if (key == this) return true;
    const cocos2d::Node* parent = getParent();
    if (!key || !parent) return false;
    for (const cocos2d::Node* n : parent->getChildren())
        if (n == key) return true;
    return false;
}

PianoKeySprite* PianoKeySprite::keyUnder(const cocos2d::Vec2& p) {
    cocos2d::Node* parent = getParent();
    if (!parent) return hits(p) ? this : nullptr;
    const auto& children = parent->getChildren();
    // The last drawn key is the one on top where two keys meet.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* key = dynamic_cast<PianoKeySprite*>(*it))
            if (key->hits(p)) return key;
    return nullptr;
}

void PianoKeySprite::slideTo(const cocos2d::Vec2& p) {
    if (_held && !isSibling(_held)) _held = nullptr;  // the key left the row meanwhile
    // The held key keeps the touch while the finger is inside its box, even where another key
    // overlaps it.
    if (_held && _held->hits(p)) return;
    PianoKeySprite* under = keyUnder(p);
    // The old key is released before the new one is pressed, so onRelease runs ahead of the next
    // onPress. If the new key is already pressed, or there is none, nothing is held until a later
    // move finds a key.
    if (_held) _held->lift();
    _held = under && under->press(p) ? under : nullptr;
}

void PianoKeySprite::endSlide() {
    if (_held && isSibling(_held)) _held->lift();
    _held = nullptr;
}

}  // namespace Controls
}  // namespace QvApp
