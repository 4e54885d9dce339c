#include "controls/QvButton.h"

#include "2d/Sprite.h"
#include "dom/DomUtils.h"
#include "services/ProtocolHandler.h"

namespace QvApp {
namespace Controls {

bool QvButton::initButton(const std::string& name, const std::string& image, float touchMargin) {
    _name = name;
    _core = image.empty() ? nullptr : cocos2d::Sprite::create(image);
    if (!_core) _core = cocos2d::Sprite::create();  // a missing picture still gives a tappable (empty) button
    cocos2d::Size s = _core->getContentSize();
    if (!initWithSize(cocos2d::Size(s.width + 2 * touchMargin, s.height + 2 * touchMargin))) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    addChildInCenter(_core);
    setName(name);
    Common::DomUtils::setData(this, "CustomUserData", &_name);
    setDivTouchEffect(1);
    return true;
}

QvButton* QvButton::createWithUri(const std::string& name, const std::string& image, const std::string& uri,
                                  float touchMargin) {
    auto* b = new QvButton();
    if (!b->initButton(name, image, touchMargin)) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    b->_uri = uri;
    b->div::onClick([b] {
        if (!b->_uri.empty()) Common::ProtocolHandler::getInstance()->execute(b->_uri);
    });
    return b;
}

QvButton* QvButton::createButton(const std::string& name, const std::string& image, const std::string& uri) {
    return createWithUri(name, image, uri, 0.0f);
}

QvButton* QvButton::createButtonWithLayer(const std::string& name, const std::string& image, const std::string& uri) {
    return createWithUri(name, image, uri, 10.0f);
}

QvButton* QvButton::createButtonWithLayer(const std::string& name, const std::string& image, cocos2d::Ref* target,
                                          ButtonHandler handler) {
    auto* b = new QvButton();
    if (!b->initButton(name, image, 10.0f)) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    b->div::onClick([b, target, handler] {
        if (target && handler) (target->*handler)(b);
    });
    return b;
}

}  // namespace Controls
}  // namespace QvApp
