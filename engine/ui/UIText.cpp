/*
 * Wraps a Label in a widget, so text takes part in widget touch, layout and drawing. Widget::init
 * calls initRenderer, which makes the label the setters then use without a null check, so they
 * need a successful init first. Setters that can alter the text's extent end in
 * labelScaleChangedWithSize, which brings the widget's size and the label's position back in step.
 */
#include "ui/UIText.h"

#include "2d/Label.h"

namespace cocos2d {
namespace ui {

namespace {
// Being negative, it puts the label before the widget's own draw and before its children of z 0 or
// more.
constexpr int kLabelRendererZ = -1;

// The match is case-sensitive and needs a character before the suffix: "a.ttf" passes, ".ttf" and
// "A.TTF" do not.
bool isFontFile(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".ttf") == 0;
}
}  // namespace

Text* Text::create() {
    auto* text = new (std::nothrow) Text();
    if (text && text->init()) {
        text->autorelease();
        return text;
    }
    delete text;
    return nullptr;
}

Text* Text::create(const std::string& textContent, const std::string& fontName, float fontSize) {
    auto* text = new (std::nothrow) Text();
    if (text && text->init(textContent, fontName, fontSize)) {
        text->autorelease();
        return text;
    }
    delete text;
    return nullptr;
}

bool Text::init() { return Widget::init(); }

bool Text::init(const std::string& textContent, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    // With a .ttf name the config is first built with the default size 10, then setFontSize
    // rewrites it with the requested size.
    setFontName(fontName);
    setFontSize(fontSize);
    setString(textContent);
    return true;
}

void Text::initRenderer() {
    _labelRenderer = Label::create();
    addProtectedChild(_labelRenderer, kLabelRendererZ, -1);
}

void Text::setString(const std::string& text) {
    if (text == _labelRenderer->getString()) return;
    _labelRenderer->setString(text);
    labelScaleChangedWithSize();
}

const std::string& Text::getString() const { return _labelRenderer->getString(); }

void Text::setFontSize(float size) {
    _fontSize = size;
    if (isFontFile(_fontName)) {
        TTFConfig config = _labelRenderer->getTTFConfig();
        config.fontSize = size;
        _labelRenderer->setTTFConfig(config);
    } else {
        _labelRenderer->setSystemFontSize(size);
    }
    labelScaleChangedWithSize();
}

void Text::setFontName(const std::string& name) {
    _fontName = name;
    if (isFontFile(name))
        _labelRenderer->setTTFConfig(TTFConfig(name, _fontSize));
    else
        _labelRenderer->setSystemFontName(name);
    labelScaleChangedWithSize();
}

void Text::setTextColor(const Color4B& color) { _labelRenderer->setTextColor(color); }

void Text::setTextAreaSize(const Size& size) {
    _labelRenderer->setDimensions(size.width, size.height);
    labelScaleChangedWithSize();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    _labelRenderer->setHorizontalAlignment(alignment);
    labelScaleChangedWithSize();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    _labelRenderer->setVerticalAlignment(alignment);
    labelScaleChangedWithSize();
}

Size Text::getVirtualRendererSize() const { return _labelRenderer->getContentSize(); }

Node* Text::getVirtualRenderer() { return _labelRenderer; }

void Text::labelScaleChangedWithSize() {
    // While _ignoreSize is set, setContentSize takes the label's size and merely stores its
    // argument, so passing _customSize back keeps the size set by hand.
    if (_ignoreSize) Widget::setContentSize(_customSize);
    _labelRenderer->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
}

void Text::onSizeChanged() {
    Widget::onSizeChanged();
    // The size can change before initRenderer has run, when there is no label yet.
    if (_labelRenderer) _labelRenderer->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
}

}  // namespace ui
}  // namespace cocos2d
