/*
 * Builds image buttons as a div with a centred sprite, _core. The public factories end in
 * initButton(), which sizes the div from the picture plus a margin, and then install the tap
 * action through div::onClick. A deferred button starts with a hidden sprite sized from the PNG
 * header, and setPictureShown() later loads or drops its texture. The div itself paints nothing.
 */
#include "controls/QvButton.h"

#include "2d/Sprite.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"
#include "dom/DomUtils.h"
#include "services/ProtocolHandler.h"

namespace QvApp {
namespace Controls {

bool QvButton::initButton(const std::string& name, const std::string& image, float touchMargin, bool deferPicture) {
    _name = name;
    _core = nullptr;
    if (deferPicture && !image.empty()) {
        const std::string path = cocos2d::FileUtils::getInstance()->fullPathForFilename(image);
        cocos2d::Image::PngInfo info;
        std::string error;
        if (!path.empty() && cocos2d::Image::readPngInfo(path, &info, &error)) {
            const float scale = cocos2d::Renderer::contentScaleFactor();
            _core = cocos2d::Sprite::create();
            // Pixels become points here: a 640 x 480 file at scale factor 2 takes 320 x 240, the
            // room the decoded picture will fill.
            _core->setTextureRect(cocos2d::Rect(0, 0, info.width / scale, info.height / scale));
            _core->setVisible(false);
            _deferredImage = image;
            _deferred = true;
        }
    }
    // Also reached when a deferred picture's header could not be read; _deferred is then still
    // false and the picture loads at once.
    if (!_core) _core = image.empty() ? nullptr : cocos2d::Sprite::create(image);
    if (!_core) _core = cocos2d::Sprite::create();  // a missing picture still gives a tappable (empty) button
    cocos2d::Size s = _core->getContentSize();
    if (!initWithSize(cocos2d::Size(s.width + 2 * touchMargin, s.height + 2 * touchMargin))) return false;
    // Fully opaque until faded, and a fade reaches the picture.
    setCascadeOpacityEnabled(true);
    setOpacity(255);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    addChildInCenter(_core);
    setName(name);
    // Hands out the address of the member, so the data is valid only while this button lives.
    Common::DomUtils::setData(this, "CustomUserData", &_name);
    setDivTouchEffect(1);
    return true;
}

void QvButton::updateColor() {
    div::updateColor();
    // The base class has just recomputed the corner colours from the node's colour and opacity;
    // clearing alpha each time keeps the box invisible.
    for (cocos2d::Color4F& corner : _squareColors) corner.a = 0.0f;
}

// Left empty so the box draws nothing; the picture is a child node and draws itself.
void QvButton::draw(cocos2d::Renderer*, const cocos2d::Mat4&, uint32_t) {}

QvButton* QvButton::createWithUri(const std::string& name, const std::string& image, const std::string& uri,
                                  float touchMargin, bool deferPicture) {
    auto* b = new QvButton();
    if (!b->initButton(name, image, touchMargin, deferPicture)) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    b->_uri = uri;
    b->div::onClick([b] {
        // The URI is read at tap time from the button.
        if (!b->_uri.empty()) Common::ProtocolHandler::getInstance()->execute(b->_uri);
    });
    return b;
}

QvButton* QvButton::createButtonWithDeferredPicture(const std::string& name, const std::string& image,
                                                    const std::string& uri) {
    return createWithUri(name, image, uri, 0.0f, true);
}

void QvButton::setPictureShown(bool shown) {
    if (!_deferred || shown == _pictureShown) return;
    // Records the request even if loading fails, so another attempt needs a hide first.
    _pictureShown = shown;
    if (shown) {
        // The size stays the header's; a picture that no longer decodes leaves the button empty.
        const cocos2d::Size size = _core->getContentSize();
        if (cocos2d::Texture2D* texture = cocos2d::TextureCache::getInstance()->addImage(_deferredImage)) {
            _core->setTexture(texture);
            _core->setTextureRect(cocos2d::Rect(cocos2d::Vec2::ZERO, texture->getContentSize()), false, size);
            _core->setVisible(true);
        }
        return;
    }
    // Fetched before the sprite lets go of it, while the count below is read afterwards. If two
    // buttons show one file, the cache and both sprites make 3 references: hiding one leaves 2 and
    // the texture stays, hiding the other leaves 1 and it is removed.
    cocos2d::Texture2D* texture = _core->getTexture();
    _core->setVisible(false);
    _core->setTexture(static_cast<cocos2d::Texture2D*>(nullptr));
    // Only the cache holds it now: no other node draws this picture.
    if (texture && texture->getReferenceCount() == 1) cocos2d::TextureCache::getInstance()->removeTexture(texture);
}

QvButton* QvButton::createButton(const std::string& name, const std::string& image, const std::string& uri) {
    return createWithUri(name, image, uri, 0.0f);
}

QvButton* QvButton::createButtonWithLayer(const std::string& name, const std::string& image, const std::string& uri) {
    // The margin applies to each side, so a 100 x 50 picture gets a 120 x 70 touch area.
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
    // The target is captured as a plain pointer and not retained here, so it must outlive the
    // button's last tap.
    b->div::onClick([b, target, handler] {
        if (target && handler) (target->*handler)(b);
    });
    return b;
}

}  // namespace Controls
}  // namespace QvApp
