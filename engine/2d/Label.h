#pragma once

#include <string>

#include "2d/Node.h"
#include "base/Protocols.h"
#include "base/Types.h"
#include "renderer/QuadCommand.h"
#include "renderer/VertexTypes.h"

namespace cocos2d {

class FontFreeType;
class Texture2D;

// Font file and size of a TrueType label.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;

    TTFConfig(const std::string& filePath = "", float size = 12.0f) : fontFilePath(filePath), fontSize(size) {}
};

// Text drawn with a TrueType font through FreeType; UTF-8 text.
//
// Rendering: the whole string is rendered into one texture of its own (white glyphs, premultiplied
// alpha), made again when the text or its layout changes and drawn as one quad tinted with the text
// colour × the node's displayed colour and opacity. The glyph bitmaps are cached per font and size.
//
// Layout: lines break at '\n'; with a width (setDimensions(w, h), setWidth, setMaxLineWidth) they also
// wrap at spaces, and a word wider than the line breaks between characters. Content size: without a
// width, the widest line × (lines × line height); with width w and height 0, (w, lines × line height);
// with both, the dimensions. Text is placed inside the content box by the horizontal and vertical
// alignment. Glyphs render at fontSize × the content scale factor pixels; sizes are in points.
// Default anchor (0.5, 0.5).
class Label : public Node, public BlendProtocol {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // A font file that cannot be found falls back to the reading face, with one log line.
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& ttfConfig, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);

    bool init() override;

    // ---- text and font ----
    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return _text; }
    int getStringNumLines() const { return _numLines; }

    bool setTTFConfig(const TTFConfig& ttfConfig);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _systemFontName; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return _fontSize; }
    // Size of the current font (TTF or system).
    float getFontSize() const { return _fontSize; }

    // ---- colour ----
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // A copy of the text drawn behind it, moved by offset (points).
    void enableShadow(const Color4B& shadowColor = Color4B::BLACK, const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void disableEffect();

    // ---- layout ----
    void setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getTextAlignment() const { return _hAlignment; }
    void setHorizontalAlignment(TextHAlignment hAlignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    float getWidth() const { return _dimensions.width; }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    float getHeight() const { return _dimensions.height; }
    void setMaxLineWidth(float maxLineWidth);
    float getMaxLineWidth() const { return _maxLineWidth; }

    // Distance between baselines in points; setLineHeight overrides the font's own.
    float getLineHeight() const;
    void setLineHeight(float height);

    const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }

    // The texture holding the rendered text (made on demand); null for empty text.
    Texture2D* getTexture();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Label();
    ~Label() override;

    // Re-lays out the text and sets the content size; the texture is remade at the next draw.
    void updateContent();
    void updateTexture();
    float contentScale() const;
    void fillQuad(V3F_C4B_T2F_Quad& quad, const Vec2& offset, const Color4B& premultipliedColor) const;

    std::string _text;
    TTFConfig _ttfConfig;
    std::string _systemFontName;
    bool _systemFont = true;
    std::string _fontPath;  // resolved font file
    float _fontSize = 12.0f;
    FontFreeType* _font = nullptr;

    Size _dimensions;
    float _maxLineWidth = 0.0f;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    float _lineHeightOverride = 0.0f;
    int _numLines = 0;

    Color4B _textColor = Color4B::WHITE;
    bool _shadowEnabled = false;
    Color4B _shadowColor = Color4B::BLACK;
    Size _shadowOffset;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

    Texture2D* _texture = nullptr;
    bool _textureDirty = true;
    V3F_C4B_T2F_Quad _quads[2];
    QuadCommand _quadCommand;
};

}  // namespace cocos2d
