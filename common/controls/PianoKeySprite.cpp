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
    if (s.width > 0 && s.height > 0 && size.width > 0 && size.height > 0)
        k->setScale(size.width / s.width, size.height / s.height);
    else if (size.width > 0 && size.height > 0)
        k->setContentSize(size);
    auto* listener = cocos2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [k](cocos2d::Touch* t, cocos2d::Event*) { return k->press(t->getLocation()); };
    listener->onTouchEnded = [k](cocos2d::Touch*, cocos2d::Event*) { k->lift(); };
    listener->onTouchCancelled = [k](cocos2d::Touch*, cocos2d::Event*) { k->lift(); };
    k->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, k);
    return k;
}

bool PianoKeySprite::press(const cocos2d::Vec2& p) {
    if (_pressed || !Common::DomUtils::getWorldBoundingBox(this).containsPoint(p)) return false;
    for (const cocos2d::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    _pressed = true;
    if (!_pressedImage.empty()) setTexture(_pressedImage);
    _restScale = getScaleX();
    setScaleX(_restScale * _downScale);
    if (_onPress) _onPress();
    return true;
}

void PianoKeySprite::lift() {
    if (!_pressed) return;
    _pressed = false;
    if (!_restImage.empty()) setTexture(_restImage);
    setScaleX(_restScale);
    if (_onRelease) _onRelease();
}

}  // namespace Controls
}  // namespace QvApp
