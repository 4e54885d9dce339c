#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Types.h"

namespace cocos2d {

// One TrueType face at one pixel size, loaded with FreeType, with a cache of rendered glyphs.
// Faces are shared per (file, size) for the life of the process; labels hold plain pointers.
class FontFreeType {
public:
    struct Glyph {
        std::vector<uint8_t> coverage;  // rows top first, `width` bytes each
        int width = 0;
        int rows = 0;
        int left = 0;        // pen x to the bitmap's left edge
        int top = 0;         // baseline to the bitmap's top row (up positive)
        float advance = 0;   // pen advance in pixels
        unsigned index = 0;  // FreeType glyph index (for kerning)
    };

    // Null (and one log line) when the file cannot be opened as a font.
    static FontFreeType* getOrCreate(const std::string& fontPath, float pixelSize);
    // Font file for a "system" font name: a readable font file path is used as it is; otherwise the
    // reading face (Andika), bold when the name says so, with DejaVu Sans as fallback.
    static std::string systemFontPath(const std::string& fontName);
    // Andika Regular, or DejaVu Sans when Andika is not installed.
    static std::string defaultFontPath(bool bold = false);

    const Glyph& glyph(char32_t codepoint);
    float kerning(unsigned leftIndex, unsigned rightIndex) const;
    float getAscender() const { return _ascender; }
    float getDescender() const { return _descender; }  // negative below the baseline
    float getLineHeight() const { return _lineHeight; }
    const std::string& getFontPath() const { return _path; }

    ~FontFreeType();

private:
    FontFreeType() = default;
    struct FaceHolder;
    std::unique_ptr<FaceHolder> _face;
    std::string _path;
    float _ascender = 0;
    float _descender = 0;
    float _lineHeight = 0;
    bool _hasKerning = false;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

// Text laid out in lines with a FontFreeType, in pixels. The layout box has its origin at the
// top-left; y grows downwards.
struct TextLayout {
    struct PlacedGlyph {
        const FontFreeType::Glyph* glyph;
        float penX;  // pen position relative to the line's start
    };
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0;
    };
    std::vector<Line> lines;
    float width = 0;   // widest line, or the wrap width when one is given
    float height = 0;  // lines × line height

    // Splits UTF-8 text at '\n' and, when maxWidth > 0, wraps at spaces (a word wider than the line
    // is broken between characters). Spaces at a wrap point are dropped.
    static TextLayout make(FontFreeType* font, const std::string& utf8, float maxWidth);

    // Renders the lines into a premultiplied RGBA8888 buffer of boxW × boxH pixels, rows top first,
    // white glyphs with alpha = coverage. Lines are placed inside the box by the alignments; the
    // part of the text outside the box is cut.
    std::vector<uint8_t> render(FontFreeType* font, int boxW, int boxH, TextHAlignment hAlign,
                                TextVAlignment vAlign, float lineHeight) const;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string utf8ToUtf32(const std::string& utf8);

}  // namespace cocos2d
