/*
 * Loads fonts through FreeType, breaks UTF-8 text into lines and paints them into a
 * four-byte-per-pixel buffer. Fonts sit in a cache keyed by path and size, and each font fills its
 * own glyph table on demand. TextLayout::make stores pen positions with pointers to those cached
 * glyphs, and render later copies their coverage into the box. A layout is thus usable only while
 * its font lives, and render should get the same font, since it takes the ascender from it. No
 * lock guards the caches, so calls must not run concurrently.
 */
#include "2d/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sys/stat.h>
#include <utility>

#include "base/Log.h"

namespace cocos2d {

namespace {

FT_Library library() {
    // Initialised once: a failure is remembered as null and not tried again. The library is not
    // closed here, so faces released when the static font cache is destroyed at exit still have
    // it.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            log("FontFreeType: FreeType could not be initialised");
            l = nullptr;
        }
        return l;
    }();
    return lib;
}

bool fileExists(const std::string& path) {
    struct stat st;
    // Only regular files count, so a directory with a matching name is refused.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string lowered(std::string s) {
    // tolower is undefined for negative values other than EOF, which the bytes of non-ASCII text
    // can be where char is signed; hence the cast to unsigned char.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Space, tab and the ideographic space. The no-break space U+00A0 is left out, so it does not
// offer a break.
bool isBreakableSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters of scripts written without spaces may end a line anywhere.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

// Owns the FreeType face, so the early returns in getOrCreate release it without extra code.
struct FontFreeType::FaceHolder {
    FT_Face face = nullptr;
    ~FaceHolder() {
        if (face) FT_Done_Face(face);
    }
};

std::u32string utf8ToUtf32(const std::string& s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound and the string
    // does not grow again.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The replacement character stands for any byte that cannot start a sequence, such as a
        // stray continuation byte; such a byte is skipped alone.
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2;
        } else if ((c >> 4) == 0xE) {
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
        }
        if (len > 1) {
            // A sequence cut off by the end of the string yields a replacement for its first byte,
            // and the remaining bytes are then looked at one by one.
            if (i + len > s.size()) {
                len = 1;
            } else {
                // The mask keeps the payload bits of the lead byte. For C3 A9 it is 0x1F, leaving
                // 3, and (3 << 6) | 0x29 gives U+00E9.
                char32_t v = c & (0x7F >> len);
                bool ok = true;
                for (size_t k = 1; k < len; ++k) {
                    unsigned char cc = static_cast<unsigned char>(s[i + k]);
                    if ((cc & 0xC0) != 0x80) {
                        ok = false;
                        break;
                    }
                    v = (v << 6) | (cc & 0x3F);
                }
                if (ok) {
                    cp = v;
                } else {
                    // Moving on by one byte keeps a valid character after a broken lead byte: C3
                    // 41 gives a replacement and then 'A'.
                    len = 1;
                }
            }
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The cache owns the font, so callers must not delete the pointer. Returns null on failure; a font
// that failed is not cached, so the next call tries the file again.
FontFreeType* FontFreeType::getOrCreate(const std::string& fontPath, float pixelSize) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<FontFreeType>> cache;
    // Sizes are kept to 1/64 pixel, FreeType's own unit.
    const int size64 = std::max(1, static_cast<int>(std::lround(pixelSize * 64.0f)));
    // The integer size makes nearly equal sizes share one font: 12.0 and 12.005 both become 768.
    auto key = std::make_pair(fontPath, size64);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();

    FT_Library lib = library();
    if (!lib) return nullptr;
    std::unique_ptr<FontFreeType> font(new FontFreeType());
    font->_face = std::make_unique<FaceHolder>();
    if (FT_New_Face(lib, fontPath.c_str(), 0, &font->_face->face) != 0) {
        // Keeps FaceHolder from releasing a face that was never opened.
        font->_face->face = nullptr;
        log("FontFreeType: cannot load font '%s'", fontPath.c_str());
        return nullptr;
    }
    FT_Face face = font->_face->face;
    // At 72 dpi one point is one pixel, so size64 is the pixel height in 1/64 units; width 0 means
    // the same as the height. The size must be set before the metrics below are read, as they
    // depend on it.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || FT_Set_Char_Size(face, 0, size64, 72, 72) != 0) {
        log("FontFreeType: font '%s' has no Unicode map or cannot be scaled", fontPath.c_str());
        return nullptr;
    }
    font->_path = fontPath;
    font->_ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    font->_descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
    // Line height as the engine has always measured it: ascender to descender.
    font->_lineHeight = std::ceil(font->_ascender - font->_descender);
    font->_hasKerning = FT_HAS_KERNING(face);
    // Taken before the move, which leaves the unique_ptr empty.
    FontFreeType* raw = font.get();
    cache.emplace(key, std::move(font));
    return raw;
}

FontFreeType::~FontFreeType() = default;

// Tries the wanted weight in both families, then regular Andika in place of a missing bold. The
// last path is returned unchecked, so loading it can still fail.
std::string FontFreeType::defaultFontPath(bool bold) {
    static const char* andika[2] = {"/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                                    "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"};
    static const char* dejavu[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    const int i = bold ? 1 : 0;
    if (fileExists(andika[i])) return andika[i];
    if (fileExists(dejavu[i])) return dejavu[i];
    if (fileExists(andika[0])) return andika[0];
    return dejavu[0];
}

// An existing file is used as it is. Otherwise only the weight words in the name count and the
// family is dropped: "Arial Bold" gives the default bold font.
std::string FontFreeType::systemFontPath(const std::string& fontName) {
    if (fileExists(fontName)) return fontName;
    const std::string name = lowered(fontName);
    const bool bold = name.find("bold") != std::string::npos || name.find("black") != std::string::npos ||
                      name.find("heavy") != std::string::npos;
    return defaultFontPath(bold);
}

// Layouts keep the address of the returned glyph, so _glyphs must be a container that does not
// move its elements as it grows. A character the font lacks has index 0 and gets the font's
// missing-glyph shape. A glyph that fails to load is cached with its default values and not tried
// again.
const FontFreeType::Glyph& FontFreeType::glyph(char32_t codepoint) {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return it->second;

    Glyph g;
    FT_Face face = _face->face;
    g.index = FT_Get_Char_Index(face, codepoint);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // A space has no bitmap but keeps the advance set above.
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0) {
            g.width = static_cast<int>(bm.width);
            g.rows = static_cast<int>(bm.rows);
            g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
            // FreeType reuses the slot for the next glyph, so the pixels must be copied. Going row
            // by row drops the padding, since pitch may exceed the width.
            for (int y = 0; y < g.rows; ++y) {
                const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
                std::copy(src, src + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
            }
        }
    }
    return _glyphs.emplace(codepoint, std::move(g)).first->second;
}

float FontFreeType::kerning(unsigned leftIndex, unsigned rightIndex) const {
    if (!_hasKerning || leftIndex == 0 || rightIndex == 0) return 0.0f;
    FT_Vector delta;
    if (FT_Get_Kerning(_face->face, leftIndex, rightIndex, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
    return static_cast<float>(delta.x) / 64.0f;
}

// Breaks text into lines no wider than maxWidth; zero or less turns wrapping off. A null font
// gives a layout without lines, while an empty string gives one empty line.
TextLayout TextLayout::make(FontFreeType* font, const std::string& utf8, float maxWidth) {
    TextLayout layout;
    if (!font) return layout;
    const std::u32string text = utf8ToUtf32(utf8);

    // Split into paragraphs at '\n', then wrap each one greedily.
    size_t start = 0;
    // Using <= lets a final newline produce an empty last line: "a\n" gives two lines.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string para = text.substr(start, end - start);
        if (!para.empty() && para.back() == U'\r') para.pop_back();

        Line line;
        float pen = 0;
        unsigned prevIndex = 0;
        size_t lastBreakGlyph = 0;  // glyph count in `line` at the last break opportunity
        bool haveBreak = false;
        // Measures a line by its furthest advance edge and moves it into the layout, so the line
        // must be replaced before it is used again.
        auto flush = [&](Line& l) {
            float w = 0;
            for (const auto& pg : l.glyphs) w = std::max(w, pg.penX + pg.glyph->advance);
            l.width = w;
            layout.lines.push_back(std::move(l));
        };
        std::vector<char32_t> lineChars;  // parallel to line.glyphs

        for (size_t i = 0; i < para.size(); ++i) {
            const char32_t c = para[i];
            const FontFreeType::Glyph& g = font->glyph(c);
            float kern = prevIndex ? font->kerning(prevIndex, g.index) : 0.0f;
            float x = pen + kern;
            const bool space = isBreakableSpace(c);
            // A space never starts a wrap; it may hang past the edge and is trimmed later. The
            // half pixel absorbs rounding, and a character wider than maxWidth still gets a line
            // of its own.
            if (maxWidth > 0 && !space && x + g.advance > maxWidth + 0.5f && !line.glyphs.empty()) {
                // Wrap: at the last space, else just before this character.
                Line next;
                std::vector<char32_t> nextChars;
                size_t cut = haveBreak ? lastBreakGlyph : line.glyphs.size();
                if (cut == 0) cut = line.glyphs.size();
                if (cut < line.glyphs.size()) {
                    // Glyphs after the break move to the next line and are shifted to start at 0.
                    // With 10-wide glyphs and maxWidth 45, "ab cd" overflows at d: c moves from 30
                    // to 0, d lands at 10, and both lines are 20 wide.
                    const float shift = line.glyphs[cut].penX;
                    for (size_t k = cut; k < line.glyphs.size(); ++k) {
                        next.glyphs.push_back({line.glyphs[k].glyph, line.glyphs[k].penX - shift});
                        nextChars.push_back(lineChars[k]);
                    }
                    line.glyphs.resize(cut);
                    lineChars.resize(cut);
                }
                while (!lineChars.empty() && isBreakableSpace(lineChars.back())) {
                    lineChars.pop_back();
                    line.glyphs.pop_back();
                }
                flush(line);
                line = std::move(next);
                lineChars = std::move(nextChars);
                pen = line.glyphs.empty() ? 0.0f : line.glyphs.back().penX + line.glyphs.back().glyph->advance;
                // The recorded break belonged to the line just stored, and the glyphs carried over
                // contain no later one.
                haveBreak = false;
                lastBreakGlyph = 0;
                // The position is worked out again for the new line; a character that starts it
                // gets no kerning.
                x = line.glyphs.empty() ? 0.0f : pen + font->kerning(prevIndex, g.index);
            }
            line.glyphs.push_back({&g, x});
            lineChars.push_back(c);
            pen = x + g.advance;
            prevIndex = g.index;
            if (space || breaksAnywhere(c)) {
                haveBreak = true;
                // The count includes this character, so a break falls after it: a space stays on
                // the old line and is trimmed there.
                lastBreakGlyph = line.glyphs.size();
            }
        }
        // Without wrapping, trailing spaces are kept and count towards the width.
        if (maxWidth > 0) {
            while (!lineChars.empty() && isBreakableSpace(lineChars.back())) {
                lineChars.pop_back();
                line.glyphs.pop_back();
            }
        }
        flush(line);
        if (end == text.size()) break;
        start = end + 1;
    }

    for (const auto& l : layout.lines) layout.width = std::max(layout.width, l.width);
    layout.height = static_cast<float>(layout.lines.size()) * font->getLineHeight();
    return layout;
}

// Paints the lines into a boxW by boxH buffer, top row first, and cuts off what falls outside. A
// box with no area gives an empty vector.
std::vector<uint8_t> TextLayout::render(FontFreeType* font, int boxW, int boxH, TextHAlignment hAlign,
                                        TextVAlignment vAlign, float lineHeight) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(std::max(boxW, 0)) * std::max(boxH, 0) * 4, 0);
    if (!font || boxW <= 0 || boxH <= 0) return pixels;

    const float textHeight = lineHeight * static_cast<float>(lines.size());
    float top = 0;
    if (vAlign == TextVAlignment::CENTER) {
        // Text taller than the box gets a negative top and loses rows at both ends. A box of 100
        // with 40 of text starts at 30.
        top = std::floor((boxH - textHeight) * 0.5f);
    } else if (vAlign == TextVAlignment::BOTTOM) {
        top = static_cast<float>(boxH) - textHeight;
    }

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float lineX = 0;
        if (hAlign == TextHAlignment::CENTER) {
            lineX = std::floor((boxW - line.width) * 0.5f);
        } else if (hAlign == TextHAlignment::RIGHT) {
            lineX = static_cast<float>(boxW) - line.width;
        }
        // Each baseline is rounded from the exact sum, so a fractional line height does not build
        // up an error from line to line.
        const int baseline = static_cast<int>(std::lround(top + li * lineHeight + font->getAscender()));
        for (const auto& pg : line.glyphs) {
            const FontFreeType::Glyph& g = *pg.glyph;
            const int gx = static_cast<int>(std::lround(lineX + pg.penX)) + g.left;
            // Rows count downwards while g.top is measured upwards from the baseline: baseline 20
            // and top 14 start the bitmap at row 6.
            const int gy = baseline - g.top;
            for (int y = 0; y < g.rows; ++y) {
                const int py = gy + y;
                if (py < 0 || py >= boxH) continue;
                for (int x = 0; x < g.width; ++x) {
                    const int px = gx + x;
                    if (px < 0 || px >= boxW) continue;
                    const uint8_t cov = g.coverage[static_cast<size_t>(y) * g.width + x];
                    if (!cov) continue;
                    uint8_t* d = &pixels[(static_cast<size_t>(py) * boxW + px) * 4];
                    // Overlapping glyph edges: keep the stronger coverage.
                    const uint8_t v = std::max(d[3], cov);
                    // Equal bytes in all four channels are white premultiplied by the coverage.
                    d[0] = d[1] = d[2] = d[3] = v;
                }
            }
        }
    }
    return pixels;
}

}  // namespace cocos2d
