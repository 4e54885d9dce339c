#include "ui/UIButton.h"

#include "2d/Label.h"
#include "2d/Sprite.h"

namespace cocos2d {
namespace ui {

namespace {
constexpr int kNormalRendererZ = -2;
constexpr int kPressedRendererZ = -2;
constexpr int kDisabledRendererZ = -2;
constexpr int kTitleRendererZ = -1;
}  // namespace

Button* Button::create() {
    auto* button = new (std::nothrow) Button();
    if (button && button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType) {
    auto* button = new (std::nothrow) Button();
    if (button && button->init(normalImage, selectedImage, disableImage, texType)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool Button::init() { return init("", "", "", TextureResType::LOCAL); }

bool Button::init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage,
                  TextureResType texType) {
    if (!Widget::init()) return false;
    loadTextures(normalImage, selectedImage, disableImage, texType);
    setTouchEnabled(true);
    return true;
}

void Button::initRenderer() {
    _buttonNormalRenderer = Sprite::create();
    _buttonClickedRenderer = Sprite::create();
    _buttonDisabledRenderer = Sprite::create();
    addProtectedChild(_buttonNormalRenderer, kNormalRendererZ, -1);
    addProtectedChild(_buttonClickedRenderer, kPressedRendererZ, -1);
    addProtectedChild(_buttonDisabledRenderer, kDisabledRendererZ, -1);
    showState();
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType texType) {
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType) {
    if (normal.empty() || !_buttonNormalRenderer->initWithFile(normal)) return;
    _normalLoaded = true;
    _normalTextureSize = _buttonNormalRenderer->getContentSize();
    updateColor();
    if (_ignoreSize) Widget::setContentSize(_customSize);
    placeRenderers();
    showState();
}

void Button::loadTexturePressed(const std::string& selected, TextureResType) {
    if (selected.empty() || !_buttonClickedRenderer->initWithFile(selected)) return;
    _pressedLoaded = true;
    updateColor();
    placeRenderers();
    showState();
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType) {
    if (disabled.empty() || !_buttonDisabledRenderer->initWithFile(disabled)) return;
    _disabledLoaded = true;
    updateColor();
    placeRenderers();
    showState();
}

Size Button::getVirtualRendererSize() const {
    if (_normalLoaded) return _normalTextureSize;
    return _titleRenderer ? _titleRenderer->getContentSize() : Size::ZERO;
}

Node* Button::getVirtualRenderer() {
    if (!_enabled) return _buttonDisabledRenderer;
    return _highlight ? _buttonClickedRenderer : _buttonNormalRenderer;
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    showState();
}

void Button::onPressStateChangedToNormal() { showState(); }

void Button::onPressStateChangedToPressed() { showState(); }

// Shows the picture for the current state.
void Button::showState() {
    if (!_buttonNormalRenderer) return;
    const bool disabled = !_enabled;
    const bool pressed = !disabled && _highlight;
    const bool showDisabled = disabled && _disabledLoaded;
    const bool showPressed = pressed && _pressedLoaded;
    _buttonNormalRenderer->setVisible(!showDisabled && !showPressed);
    _buttonClickedRenderer->setVisible(showPressed);
    _buttonDisabledRenderer->setVisible(showDisabled);
    const float zoom = pressed && _pressedActionEnabled ? 1.0f + _zoomScale : 1.0f;
    _buttonNormalRenderer->setScale(showPressed ? 1.0f : zoom);
    _buttonClickedRenderer->setScale(zoom);
    if (_titleRenderer) _titleRenderer->setScale(zoom);
}

void Button::placeRenderers() {
    const Vec2 centre(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
    for (Node* n : {static_cast<Node*>(_buttonNormalRenderer), static_cast<Node*>(_buttonClickedRenderer),
                    static_cast<Node*>(_buttonDisabledRenderer), static_cast<Node*>(_titleRenderer)}) {
        if (n) n->setPosition(centre);
    }
}

void Button::onSizeChanged() {
    Widget::onSizeChanged();
    placeRenderers();
}

void Button::createTitleRendererIfNeeded() {
    if (_titleRenderer) return;
    _titleRenderer = Label::create();
    _titleRenderer->setSystemFontSize(_titleFontSize);
    addProtectedChild(_titleRenderer, kTitleRendererZ, -1);
    placeRenderers();
}

void Button::setTitleText(const std::string& text) {
    if (text == getTitleText()) return;
    createTitleRendererIfNeeded();
    _titleRenderer->setString(text);
    if (_ignoreSize && !_normalLoaded) Widget::setContentSize(_customSize);
    placeRenderers();
}

std::string Button::getTitleText() const { return _titleRenderer ? _titleRenderer->getString() : std::string(); }

void Button::setTitleColor(const Color3B& color) {
    createTitleRendererIfNeeded();
    _titleRenderer->setTextColor(Color4B(color));
}

void Button::setTitleFontSize(float size) {
    _titleFontSize = size;
    createTitleRendererIfNeeded();
    if (_titleFontName.size() > 4 && _titleFontName.compare(_titleFontName.size() - 4, 4, ".ttf") == 0)
        _titleRenderer->setTTFConfig(TTFConfig(_titleFontName, size));
    else
        _titleRenderer->setSystemFontSize(size);
}

void Button::setTitleFontName(const std::string& fontName) {
    _titleFontName = fontName;
    createTitleRendererIfNeeded();
    if (fontName.size() > 4 && fontName.compare(fontName.size() - 4, 4, ".ttf") == 0)
        _titleRenderer->setTTFConfig(TTFConfig(fontName, _titleFontSize));
    else
        _titleRenderer->setSystemFontName(fontName);
}

}  // namespace ui
}  // namespace cocos2d
