/*
 * Builds text labels and turns each one into at most two quads over a single texture. Setters that
 * affect layout store their value and call updateContent, which picks the font, measures the text,
 * sets the content size and marks the texture dirty. Pixels are made later: draw and getTexture
 * call updateTexture when the dirty flag is set, so several setter calls in a row cost one render.
 * Colour and shadow setters leave the flag alone, because those values are applied to the quads in
 * draw. Sizes are kept in points and multiplied by contentScale wherever FontFreeType or
 * TextLayout needs pixels.
 */
#include "2d/Label.h"

#include <algorithm>
#include <cmath>

#include "2d/FontFreeType.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "platform/FileUtils.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace cocos2d {

Label::Label() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Label::~Label() { CC_SAFE_RELEASE(_texture); }

Label* Label::create() {
    auto* label = new (std::nothrow) Label();
    if (label && label->init()) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Only the path is chosen here; _font stays null until a setter runs updateContent.
    if (_fontPath.empty()) {
        _fontPath = FontFreeType::defaultFontPath();
        _systemFont = true;
    }
    return true;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = create();
    if (!label) return nullptr;
    label->_systemFontName = font;
    label->_systemFont = true;
    label->_fontPath = FontFreeType::systemFontPath(font);
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->_text = text;
    // The fields above are assigned directly rather than through their setters, so the text is
    // laid out once.
    label->updateContent();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = create();
    if (!label) return nullptr;
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->_text = text;
    // Must come last: it runs updateContent, which reads the text, dimensions and alignment set
    // above.
    label->setTTFConfig(TTFConfig(fontFilePath, fontSize));
    return label;
}

Label* Label::createWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
    auto* label = create();
    if (!label) return nullptr;
    label->_hAlignment = hAlignment;
    // A negative width becomes 0, which means no limit of its own; updateContent then falls back
    // to the width in _dimensions.
    label->_maxLineWidth = static_cast<float>(std::max(maxLineWidth, 0));
    label->_text = text;
    label->setTTFConfig(ttfConfig);
    return label;
}

bool Label::setTTFConfig(const TTFConfig& ttfConfig) {
    _ttfConfig = ttfConfig;
    _systemFont = false;
    _fontSize = ttfConfig.fontSize;
    std::string path;
    if (!ttfConfig.fontFilePath.empty() && FileUtils::getInstance()->isFileExist(ttfConfig.fontFilePath)) {
        path = FileUtils::getInstance()->fullPathForFilename(ttfConfig.fontFilePath);
    }
    // Records only whether the file exists, and is the return value. On false the label still gets
    // a substitute font and is laid out as usual.
    bool found = !path.empty();
    if (!found) {
        path = FontFreeType::systemFontPath(ttfConfig.fontFilePath);
        log("Label::setTTFConfig: font file '%s' not found, using '%s'", ttfConfig.fontFilePath.c_str(),
            path.c_str());
    }
    _fontPath = path;
    updateContent();
    return found;
}

void Label::setSystemFontName(const std::string& fontName) {
    if (_systemFont && fontName == _systemFontName) return;
    _systemFontName = fontName;
    _systemFont = true;
    _fontPath = FontFreeType::systemFontPath(fontName);
    updateContent();
}

void Label::setSystemFontSize(float fontSize) {
    if (fontSize == _fontSize) return;
    _fontSize = fontSize;
    // Keeps getTTFConfig in step with the size in use.
    _ttfConfig.fontSize = fontSize;
    updateContent();
}

void Label::setString(const std::string& text) {
    // Equal text is skipped only once a font is loaded; without one, setting the same string again
    // retries the load.
    if (text == _text && _font) return;
    _text = text;
    updateContent();
}

// No new texture is needed: the glyphs are white and draw puts this colour into the vertices.
void Label::setTextColor(const Color4B& color) { _textColor = color; }

void Label::enableShadow(const Color4B& shadowColor, const Size& offset, int /*blurRadius*/) {
    _shadowEnabled = true;
    _shadowColor = shadowColor;
    _shadowOffset = offset;
}

void Label::disableEffect() { _shadowEnabled = false; }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _hAlignment && vAlignment == _vAlignment) return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    // Alignment doesn't alter the measured size, but it is baked into the pixels, so the texture
    // has to be made again.
    updateContent();
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }

void Label::setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlignment, vAlignment); }

void Label::setDimensions(float width, float height) {
    if (width == _dimensions.width && height == _dimensions.height) return;
    _dimensions = Size(width, height);
    // Replaces any earlier setMaxLineWidth value. A later setMaxLineWidth can still wrap at
    // another width while the content box keeps this one.
    _maxLineWidth = width;
    updateContent();
}

void Label::setMaxLineWidth(float maxLineWidth) {
    if (maxLineWidth == _maxLineWidth) return;
    _maxLineWidth = maxLineWidth;
    updateContent();
}

float Label::contentScale() const {
    const float s = Director::getInstance()->getContentScaleFactor();
    // Callers divide by this value, so a factor of zero or less is replaced by 1.
    return s > 0.0f ? s : 1.0f;
}

float Label::getLineHeight() const {
    if (_lineHeightOverride > 0.0f) return _lineHeightOverride;
    // The font reports pixels, whereas the override above is already in points.
    return _font ? _font->getLineHeight() / contentScale() : 0.0f;
}

void Label::setLineHeight(float height) {
    // Zero or a negative height clears the override and brings back the font's own line height.
    _lineHeightOverride = std::max(height, 0.0f);
    updateContent();
}

void Label::updateContent() {
    const float scale = contentScale();
    _font = FontFreeType::getOrCreate(_fontPath, _fontSize * scale);
    // A font that can't be opened is replaced by the default for good, since _fontPath is
    // overwritten. The comparison avoids trying the default file twice.
    if (!_font && _fontPath != FontFreeType::defaultFontPath()) {
        _fontPath = FontFreeType::defaultFontPath();
        _font = FontFreeType::getOrCreate(_fontPath, _fontSize * scale);
    }
    _textureDirty = true;
    if (!_font) {
        _numLines = 0;
        setContentSize(Size::ZERO);
        return;
    }
    const float wrapWidth = _maxLineWidth > 0.0f ? _maxLineWidth : _dimensions.width;
    TextLayout layout = TextLayout::make(_font, _text, wrapWidth * scale);
    // Empty text counts as zero lines whatever the layout returns, so its natural height is 0.
    _numLines = _text.empty() ? 0 : static_cast<int>(layout.lines.size());
    const float lineHeight = getLineHeight();
    // Rounded up in pixels before going back to points, so the box holds whole pixels: at scale 2,
    // a widest line of 100.4 pixels gives 101, or 50.5 points.
    Size size(std::ceil(layout.width) / scale, lineHeight * _numLines);
    if (_dimensions.width > 0.0f) size.width = _dimensions.width;
    if (_dimensions.height > 0.0f) size.height = _dimensions.height;
    setContentSize(size);
}

void Label::updateTexture() {
    // Cleared before the early returns, so a failed or empty render leaves _texture null and isn't
    // tried again until updateContent sets the flag.
    _textureDirty = false;
    CC_SAFE_RELEASE_NULL(_texture);
    if (!_font || _text.empty()) return;
    const float scale = contentScale();
    const int boxW = static_cast<int>(std::ceil(_contentSize.width * scale));
    const int boxH = static_cast<int>(std::ceil(_contentSize.height * scale));
    if (boxW <= 0 || boxH <= 0) return;
    // Must match the wrap width in updateContent, otherwise the lines would not fit the content
    // size computed there.
    const float wrapWidth = _maxLineWidth > 0.0f ? _maxLineWidth : _dimensions.width;
    TextLayout layout = TextLayout::make(_font, _text, wrapWidth * scale);
    std::vector<uint8_t> pixels = layout.render(_font, boxW, boxH, _hAlignment, _vAlignment, getLineHeight() * scale);
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return;
    if (!texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), Texture2D::PixelFormat::RGBA8888,
                               boxW, boxH, Size(static_cast<float>(boxW), static_cast<float>(boxH)))) {
        texture->release();
        return;
    }
    texture->setPremultipliedAlpha(true);
    // The label keeps the reference that came with new, so there is no retain; the next
    // updateTexture or the destructor releases it.
    _texture = texture;
}

Texture2D* Label::getTexture() {
    if (_textureDirty) updateTexture();
    return _texture;
}

void Label::fillQuad(V3F_C4B_T2F_Quad& quad, const Vec2& offset, const Color4B& color) const {
    // The texture covers the content box; its first row is the top of the text.
    const float w = _texture ? static_cast<float>(_texture->getPixelsWide()) / contentScale() : 0.0f;
    const float h = _texture ? static_cast<float>(_texture->getPixelsHigh()) / contentScale() : 0.0f;
    // The texture can be a fraction of a pixel taller than the content box. Aligning the tops puts
    // the excess below: at scale 2 a height of 15.25 points needs 31 rows, or 15.5 points, so y0
    // is 0.25 under the offset.
    const float x0 = offset.x, y0 = offset.y + (_contentSize.height - h);
    quad.bl.vertices = Vec3(x0, y0, 0.0f);
    quad.br.vertices = Vec3(x0 + w, y0, 0.0f);
    quad.tl.vertices = Vec3(x0, y0 + h, 0.0f);
    quad.tr.vertices = Vec3(x0 + w, y0 + h, 0.0f);
    quad.tl.texCoords = Tex2F(0.0f, 0.0f);
    quad.bl.texCoords = Tex2F(0.0f, 1.0f);
    quad.tr.texCoords = Tex2F(1.0f, 0.0f);
    quad.br.texCoords = Tex2F(1.0f, 1.0f);
    quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = color;
}

namespace {
// Multiplies a text colour by the node's displayed colour and opacity and premultiplies it.
Color4B finalColor(const Color4B& c, const Color3B& tint, uint8_t opacity) {
    // Opacity is folded into alpha first, then each channel is scaled by the result. White with
    // alpha 128 at opacity 128 gives a = 64 and channels of 64; integer division rounds down.
    const unsigned a = c.a * opacity / 255u;
    return Color4B(static_cast<uint8_t>(c.r * tint.r / 255u * a / 255u),
                   static_cast<uint8_t>(c.g * tint.g / 255u * a / 255u),
                   static_cast<uint8_t>(c.b * tint.b / 255u * a / 255u), static_cast<uint8_t>(a));
}
}  // namespace

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || _text.empty()) return;
    if (_textureDirty) updateTexture();
    if (!_texture) return;

    int count = 0;
    if (_shadowEnabled) {
        // Goes first so that the text covers it. The white tint means the shadow follows the
        // node's opacity but not its colour.
        fillQuad(_quads[count++], Vec2(_shadowOffset.width, _shadowOffset.height),
                 finalColor(_shadowColor, Color3B::WHITE, _displayedOpacity));
    }
    fillQuad(_quads[count++], Vec2::ZERO, finalColor(_textColor, _displayedColor, _displayedOpacity));

    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    // The command and its quads are members because the renderer is handed a pointer to the
    // command, which must outlive this call.
    _quadCommand.init(_globalZOrder, _texture, program, _blendFunc, _quads, count, transform, flags);
    renderer->addCommand(&_quadCommand);
}

}  // namespace cocos2d
