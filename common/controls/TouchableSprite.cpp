/*
 * Turns sprites into tap targets by giving each its own one-by-one touch listener, tied to the
 * sprite's place in the scene graph. A touch is claimed only if it begins on a sprite that is
 * visible along with its ancestors, and it counts as a tap only if it also ends there.
 * TouchableSprite shows a press effect in between and then runs its callback; the toggle buttons
 * swap their image first and then report. Both hold a reference to themselves while callbacks run.
 */
#include "controls/TouchableSprite.h"

#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "dom/DomUtils.h"

namespace QvApp {
namespace Controls {

namespace {
// A node's own flag stays true when a parent is hidden, so the whole chain up to the root is
// checked.
bool visibleInTree(const cocos2d::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
}  // namespace

TouchableSprite* TouchableSprite::create(Callback callback, bool swallow, SpriteTouchEffect effect) {
    TouchableSprite* s = create(swallow, effect);
    if (s) s->_callback = std::move(callback);
    return s;
}

TouchableSprite* TouchableSprite::create(bool swallow, SpriteTouchEffect effect) {
    auto* s = new TouchableSprite();
    if (!s->initTouchable(swallow, effect)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool TouchableSprite::initTouchable(bool swallow, SpriteTouchEffect effect) {
    if (!init()) return false;
    _effect = effect;
    _listener = cocos2d::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(swallow);
    _listener->onTouchBegan = [this](cocos2d::Touch* t, cocos2d::Event*) { return handleTouchBegan(t->getLocation()); };
    _listener->onTouchEnded = [this](cocos2d::Touch* t, cocos2d::Event*) { handleTouchEnded(t->getLocation()); };
    _listener->onTouchCancelled = [this](cocos2d::Touch*, cocos2d::Event*) { pressed(false); };
    // The dispatcher keeps the listener and drops it with the node, which is why the handlers can
    // capture a bare this.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

bool TouchableSprite::handleTouchBegan(const cocos2d::Vec2& p) {
    if (!visibleInTree(this) || !Common::DomUtils::getWorldBoundingBox(this).containsPoint(p)) return false;
    // The area is asked only where a touch begins; the release is tested against the whole box.
    if (_touchArea && !_touchArea(p)) return false;
    pressed(true);
    return true;
}

void TouchableSprite::handleTouchEnded(const cocos2d::Vec2& p) {
    // Read before pressed(false) clears it. With two fingers down, the first one up takes the tap
    // and the second reports nothing.
    bool was = _pressed;
    pressed(false);
    if (!was || !_callback || !Common::DomUtils::getWorldBoundingBox(this).containsPoint(p)) return;
    // The callback may remove the sprite from its parent; this reference keeps it alive until the
    // call returns.
    retain();
    Callback cb = _callback;  // the callback may replace or remove itself
    cb(this, cocos2d::ui::Widget::TouchEventType::ENDED);
    release();
}

void TouchableSprite::pressed(bool down) {
    // Without this check a second finger down would store the already shrunk scale as the rest
    // scale, and the sprite would stay small.
    if (down == _pressed) return;
    _pressed = down;
    switch (_effect) {
        case SpriteTouchEffect::Shrink:
        case SpriteTouchEffect::Grow:
            // The rest scale is taken at each press, so scales set between taps are kept: 2.0
            // shrinks to 1.9 and returns to 2.0. A scale set during the press is overwritten on
            // release.
            if (down) _restScale = getScale();
            setScale(down ? _restScale * (_effect == SpriteTouchEffect::Shrink ? 0.95f : 1.05f) : _restScale);
            break;
        case SpriteTouchEffect::Dim:
            if (down) _restOpacity = getOpacity();
            setOpacity(down ? static_cast<uint8_t>(_restOpacity * 0.6f) : _restOpacity);
            break;
        default:
            break;
    }
}

ToggleButton* ToggleButton::create(const std::string& a, const std::string& b, Callback callback, bool initial) {
    auto* t = new ToggleButton();
    if (!t->initToggle(a, b, initial)) {
        delete t;
        return nullptr;
    }
    t->_callback = std::move(callback);
    t->autorelease();
    return t;
}

bool ToggleButton::initToggle(const std::string& a, const std::string& b, bool initial) {
    _imageA = a;
    _imageB = b;
    _on = initial;
    // If the image cannot be loaded, the button falls back to a sprite without a texture; creation
    // fails only if that fails too.
    if (!initWithFile(initial ? a : b) && !init()) return false;
    _listener = cocos2d::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](cocos2d::Touch* t, cocos2d::Event*) {
        return visibleInTree(this) && Common::DomUtils::getWorldBoundingBox(this).containsPoint(t->getLocation());
    };
    _listener->onTouchEnded = [this](cocos2d::Touch* t, cocos2d::Event*) {
        if (Common::DomUtils::getWorldBoundingBox(this).containsPoint(t->getLocation())) toggle();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

// Changes state and image without running a callback; only toggle() reports.
void ToggleButton::setOn(bool on) {
    _on = on;
    setTexture(on ? _imageA : _imageB);
}

void ToggleButton::toggle() {
    // The state flips before the callbacks run, so isOn() already gives the new value inside them.
    setOn(!_on);
    retain();
    Callback callback = _callback;  // a callback may replace itself
    std::function<void(bool)> boolCallback = _boolCallback;
    if (callback) callback(this, cocos2d::ui::Widget::TouchEventType::ENDED);
    if (boolCallback) boolCallback(_on);
    release();
}

ToggleButtonV2* ToggleButtonV2::create(const std::string& onImage, const std::string& offImage,
                                       std::function<void(bool)> callback, bool initial) {
    auto* t = new ToggleButtonV2();
    if (!t->initToggle(onImage, offImage, initial)) {
        delete t;
        return nullptr;
    }
    // Only the bool callback is set, so toggle() skips the other one.
    t->_boolCallback = std::move(callback);
    t->autorelease();
    return t;
}

}  // namespace Controls
}  // namespace QvApp
