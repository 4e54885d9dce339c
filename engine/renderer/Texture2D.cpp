/*
 * Keeps a texture's texels as an RGBA8888 GL object, whatever format they arrive in, together with
 * records of which texels are opaque and which hold anything. Pixels given in memory are
 * converted, scanned and sent by upload(); a PNG file goes through uploadPngFile(), which decodes,
 * scans and sends it band by band. Size and records are set even without a GL context, where the
 * GL calls are skipped. VolatileTextureMgr is told of new pixels, files and updates, and
 * createLateGLTexture() asks it to rebuild the GL object. Records must err towards "not opaque"
 * and "may have content", so whatever changes texels has to widen or drop them.
 */
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "platform/Image.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/VolatileTextureMgr.h"

namespace cocos2d {

namespace {

Texture2D::PixelFormat s_defaultAlphaPixelFormat = Texture2D::PixelFormat::RGBA8888;

// Returns 0 for a format toRGBA() cannot convert, AUTO included; initWithData() takes that as its
// sign to refuse the data.
int bytesPerPixel(Texture2D::PixelFormat format) {
    switch (format) {
        case Texture2D::PixelFormat::RGBA8888:
        case Texture2D::PixelFormat::BGRA8888:
            return 4;
        case Texture2D::PixelFormat::RGB888:
            return 3;
        case Texture2D::PixelFormat::AI88:
            return 2;
        case Texture2D::PixelFormat::A8:
        case Texture2D::PixelFormat::I8:
            return 1;
        default:
            return 0;
    }
}

// Converts one of the byte formats to RGBA8888.
std::vector<unsigned char> toRGBA(const unsigned char* src, size_t count, Texture2D::PixelFormat format) {
    // `src` must hold count times bytesPerPixel(format) bytes, tightly packed. The output always
    // has 4 bytes a pixel, so three RGB888 pixels (9 bytes) become 12.
    std::vector<unsigned char> out(count * 4);
    for (size_t i = 0; i < count; ++i) {
        unsigned char* d = &out[i * 4];
        switch (format) {
            case Texture2D::PixelFormat::RGBA8888:
                d[0] = src[i * 4];
                d[1] = src[i * 4 + 1];
                d[2] = src[i * 4 + 2];
                d[3] = src[i * 4 + 3];
                break;
            case Texture2D::PixelFormat::BGRA8888:
                // Red and blue trade places: the bytes 10, 20, 30, 255 come out as 30, 20, 10,
                // 255.
                d[0] = src[i * 4 + 2];
                d[1] = src[i * 4 + 1];
                d[2] = src[i * 4];
                d[3] = src[i * 4 + 3];
                break;
            case Texture2D::PixelFormat::RGB888:
                d[0] = src[i * 3];
                d[1] = src[i * 3 + 1];
                d[2] = src[i * 3 + 2];
                d[3] = 255;
                break;
            case Texture2D::PixelFormat::AI88:
                // The first byte is the grey level and the second the alpha: 200, 128 becomes 200,
                // 200, 200, 128. The grey is not multiplied by the alpha.
                d[0] = d[1] = d[2] = src[i * 2];
                d[3] = src[i * 2 + 1];
                break;
            case Texture2D::PixelFormat::A8:  // as GL_ALPHA samples: black with that alpha
                d[0] = d[1] = d[2] = 0;
                d[3] = src[i];
                break;
            case Texture2D::PixelFormat::I8:
                d[0] = d[1] = d[2] = src[i];
                d[3] = 255;
                break;
            default:
                break;
        }
    }
    return out;
}

// True when every one of `count` RGBA8888 pixels has alpha 255 (alpha is the high byte of each
// little-endian word: one AND over the words).
bool allOpaque(const unsigned char* rgba, size_t count) {
    // A bit survives the AND only if it is set in every word, so a single alpha of 254 leaves 0xfe
    // in the top byte and the answer is false. With a count of 0 nothing is cleared and the answer
    // is true, so callers rule out missing pixels themselves.
    uint32_t all = 0xffffffffu;
    for (size_t i = 0; i < count; ++i) {
        // Copied rather than read through a cast pointer, as the bytes need not be aligned for a
        // 32-bit read.
        uint32_t word;
        std::memcpy(&word, rgba + i * 4, 4);
        all &= word;
    }
    return (all >> 24) == 0xffu;
}

// The longest run of fully opaque pixels in each row of a picture, taken a band of rows at a time;
// then the opaque rectangles those runs hold. Also the rectangle around the texels that are not zero.
class OpaqueRuns {
public:
    // Must come before addRows(): it sizes the per-row runs and the block grid. Every row starts
    // with an empty run, so a row that is not delivered counts as having no opaque texels. Block
    // counts round up, so a partial block at the right or bottom edge gets its own entry.
    void begin(int width, int height) {
        _width = width;
        _runs.assign(static_cast<size_t>(std::max(0, height)), Run{0, 0});
        _hasContent = false;
        _blocksWide = (std::max(0, width) + Texture2D::kContentBlock - 1) / Texture2D::kContentBlock;
        _blocks.assign(static_cast<size_t>(_blocksWide) *
                           static_cast<size_t>((std::max(0, height) + Texture2D::kContentBlock - 1) / Texture2D::kContentBlock),
                       0);
    }
    // Bands may come in any split, since each row is stored under its own number. `rgba` points at
    // the first texel of `firstRow`, not of the picture; rows past the height given to begin() are
    // ignored.
    void addRows(const unsigned char* rgba, int firstRow, int rows) {
        const size_t width = static_cast<size_t>(_width);
        for (int r = 0; r < rows; ++r) {
            const size_t row = static_cast<size_t>(firstRow + r);
            if (row >= _runs.size()) return;
            const unsigned char* p = rgba + static_cast<size_t>(r) * width * 4;
            unsigned char* blocks = _blocks.data() + (row / Texture2D::kContentBlock) * static_cast<size_t>(_blocksWide);
            // Shortcut for a fully opaque row: an opaque texel is never zero, so the run, the
            // content span and all blocks of the row are known without looking at single texels.
            if (allOpaque(p, width)) {
                _runs[row] = Run{0, _width};
                addContent(0, _width, static_cast<int>(row));
                std::fill(blocks, blocks + _blocksWide, 1);
                continue;
            }
            Run best{0, 0};
            int start = -1, firstSet = -1, lastSet = -1;
            // Runs one step past the last texel, where `opaque` is false, so that a run touching
            // the right edge is closed too. With alphas 255, 255, 0, 255 the run 0 to 2 is stored
            // at x = 2, and the run 3 to 4, closed at x = 4, is shorter and does not replace it.
            for (int x = 0; x <= _width; ++x) {
                uint32_t word = 0;
                if (x < _width) std::memcpy(&word, p + static_cast<size_t>(x) * 4, 4);
                // The whole word is tested, not just its alpha: a texel with colour but zero alpha
                // still counts as content.
                if (word != 0) {
                    if (firstSet < 0) firstSet = x;
                    lastSet = x;
                    blocks[x / Texture2D::kContentBlock] = 1;
                }
                const bool opaque = x < _width && p[static_cast<size_t>(x) * 4 + 3] == 255;
                if (opaque && start < 0) start = x;
                if (!opaque && start >= 0) {
                    // Strictly longer, so of two equal runs the leftmost is kept. `x1` is one past
                    // the last opaque texel.
                    if (x - start > best.x1 - best.x0) best = Run{start, x};
                    start = -1;
                }
            }
            _runs[row] = best;
            if (firstSet >= 0) addContent(firstSet, lastSet + 1, static_cast<int>(row));
        }
    }
    // The rectangle around every texel that is not all zero; false when there is none.
    bool content(Texture2D::TexelRect* rect) const {
        if (!_hasContent) return false;
        *rect = _content;
        return true;
    }
    // The tallest band of whole opaque rows and the largest rectangle within the runs (the same
    // rectangle once when they coincide).
    std::vector<Texture2D::TexelRect> rects() const {
        std::vector<Texture2D::TexelRect> out;
        const int height = static_cast<int>(_runs.size());
        int bandStart = 0, bestBand = 0, bestBandStart = 0;
        // The extra step at y == height closes a band that reaches the last row.
        for (int y = 0; y <= height; ++y) {
            const bool whole = y < height && _runs[static_cast<size_t>(y)].x0 == 0 &&
                               _runs[static_cast<size_t>(y)].x1 == _width && _width > 0;
            if (!whole) {
                if (y - bandStart > bestBand) bestBand = y - bandStart, bestBandStart = bandStart;
                bandStart = y + 1;
            }
        }
        // The full-width band comes first, and its area becomes the mark that the second rectangle
        // has to beat. An equal area is not enough, which keeps the same rectangle from being
        // listed twice.
        if (bestBand > 0) out.push_back({0, bestBandStart, _width, bestBandStart + bestBand});
        // Rectangles start where a row's run differs from the row above; each grows down while the
        // runs still overlap.
        long bestArea = bestBand > 0 ? static_cast<long>(bestBand) * _width : 0;
        Texture2D::TexelRect best{0, 0, 0, 0};
        for (int y = 0; y < height; ++y) {
            const Run& first = _runs[static_cast<size_t>(y)];
            if (first.x1 <= first.x0) continue;
            // A start here could only give a rectangle as wide as one begun a row higher, and less
            // tall, so it is skipped.
            if (y > 0 && _runs[static_cast<size_t>(y - 1)].x0 == first.x0 && _runs[static_cast<size_t>(y - 1)].x1 == first.x1)
                continue;
            int x0 = first.x0, x1 = first.x1;
            // The columns shared by rows y to z only shrink as z grows, so the area is checked at
            // each row. With width 8 and runs 0-4, 2-8, 2-8, the start at row 0 reaches 2 × 3 = 6
            // texels, then the start at row 1 reaches 6 × 2 = 12 and wins as {2, 1, 8, 3}.
            for (int z = y; z < height; ++z) {
                x0 = std::max(x0, _runs[static_cast<size_t>(z)].x0);
                x1 = std::min(x1, _runs[static_cast<size_t>(z)].x1);
                if (x1 <= x0) break;
                const long area = static_cast<long>(x1 - x0) * (z + 1 - y);
                if (area > bestArea) bestArea = area, best = {x0, y, x1, z + 1};
            }
        }
        if (best.x1 > best.x0) out.push_back(best);
        return out;
    }

    // Which blocks of kContentBlock × kContentBlock texels hold a texel that is not zero, as
    // counts summed from the top left ((blocks wide + 1) × (blocks high + 1)); empty when fewer
    // than a third of the blocks are empty or the picture is small: a map then saves nothing.
    std::vector<uint32_t> contentMap() const {
        const size_t empty = static_cast<size_t>(std::count(_blocks.begin(), _blocks.end(), 0));
        // The test is exact at one third: of 300 blocks, 100 empty ones are enough for a map and
        // 99 are not. A picture under 16 blocks wide gets none, however empty it is.
        if (_blocksWide < 16 || _blocks.size() < 256 || empty * 3 < _blocks.size()) return {};
        const size_t wide = static_cast<size_t>(_blocksWide), high = _blocks.size() / wide;
        // The extra first row and column stay zero, so the sums below need no special case at the
        // edges. For blocks 1 0 over 1 1 the inner sums are 1 1 over 2 3: the last is its own 1,
        // plus 1 above, plus 2 to the left, minus the 1 counted twice.
        std::vector<uint32_t> sums((wide + 1) * (high + 1), 0);
        for (size_t y = 0; y < high; ++y)
            for (size_t x = 0; x < wide; ++x)
                sums[(y + 1) * (wide + 1) + x + 1] = _blocks[y * wide + x] + sums[y * (wide + 1) + x + 1] +
                                                     sums[(y + 1) * (wide + 1) + x] - sums[y * (wide + 1) + x];
        return sums;
    }

private:
    // Half-open span of columns: x0 is in it, x1 is not, and equal ends mean no opaque texel.
    struct Run {
        int x0, x1;
    };
    int _blocksWide = 0;
    std::vector<unsigned char> _blocks;
    // Grows the content rectangle to take in columns x0 to x1 of one row. The first call sets it
    // outright, because a union with the initial zero rectangle would pull in the corner at (0,
    // 0).
    void addContent(int x0, int x1, int row) {
        if (!_hasContent) {
            _content = {x0, row, x1, row + 1};
            _hasContent = true;
            return;
        }
        _content.x0 = std::min(_content.x0, x0);
        _content.x1 = std::max(_content.x1, x1);
        _content.y0 = std::min(_content.y0, row);
        _content.y1 = std::max(_content.y1, row + 1);
    }
    int _width = 0;
    std::vector<Run> _runs;
    bool _hasContent = false;
    Texture2D::TexelRect _content{0, 0, 0, 0};
};

}  // namespace

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    // Taken off the manager's list first, so that it does not keep a pointer to a destroyed
    // texture.
    VolatileTextureMgr::removeTexture(this);
    releaseGLTexture();
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { s_defaultAlphaPixelFormat = format; }

Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return s_defaultAlphaPixelFormat; }

// Null `data` is allowed: it allocates a texture whose texels are undefined, and nothing is
// recorded as opaque. All checks come before the first member is changed, so a refused call leaves
// the texture as it was.
bool Texture2D::initWithData(const void* data, ssize_t dataLen, PixelFormat pixelFormat, int pixelsWide, int pixelsHigh,
                             const Size& contentSize) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D::initWithData: invalid size %dx%d", pixelsWide, pixelsHigh);
        return false;
    }
    // Resolved before the size lookup, since AUTO has no byte size and would be refused there.
    if (pixelFormat == PixelFormat::AUTO) pixelFormat = PixelFormat::RGBA8888;
    const int bpp = bytesPerPixel(pixelFormat);
    if (bpp == 0) {
        log("Texture2D::initWithData: unsupported pixel format %d", static_cast<int>(pixelFormat));
        return false;
    }
    const size_t count = static_cast<size_t>(pixelsWide) * static_cast<size_t>(pixelsHigh);
    // Surplus bytes are accepted and ignored, too few are refused: 10 × 10 pixels of RGB888 need
    // 300 bytes.
    if (data && dataLen >= 0 && static_cast<size_t>(dataLen) < count * static_cast<size_t>(bpp)) {
        log("Texture2D::initWithData: %zd bytes are too few for %dx%d pixels", dataLen, pixelsWide, pixelsHigh);
        return false;
    }
    std::vector<unsigned char> rgba;
    if (data) rgba = toRGBA(static_cast<const unsigned char*>(data), count, pixelFormat);
    // Remembers the format the caller gave, although the texels are stored as RGBA8888.
    _pixelFormat = pixelFormat;
    _hasPremultipliedAlpha = false;
    _contentSize = contentSize;
    if (!upload(data ? rgba.data() : nullptr, pixelsWide, pixelsHigh)) return false;
    VolatileTextureMgr::addDataTexture(this, data ? rgba.data() : nullptr, pixelsWide, pixelsHigh);
    return true;
}

bool Texture2D::initWithImage(Image* image) { return initWithImage(image, PixelFormat::AUTO); }

// The format argument is ignored and the texture is always RGBA8888. An image without alpha holds
// three bytes a pixel and is expanded both for the upload and for the copy given to the manager.
bool Texture2D::initWithImage(Image* image, PixelFormat /*format*/) {
    if (!image || !image->getData() || image->getWidth() <= 0 || image->getHeight() <= 0) {
        log("Texture2D::initWithImage: empty image");
        return false;
    }
    const int w = image->getWidth();
    const int h = image->getHeight();
    _pixelFormat = PixelFormat::RGBA8888;
    _hasPremultipliedAlpha = image->hasAlpha() && image->isPremultipliedAlpha();
    _contentSize = Size(static_cast<float>(w), static_cast<float>(h));
    // The pixels are here now, so createLateGLTexture() must no longer treat a failed reload as a
    // file that cannot be decoded and empty the texture.
    _deferred = false;
    if (!uploadImage(*image)) return false;
    if (image->hasAlpha()) {
        VolatileTextureMgr::addDataTexture(this, image->getData(), w, h);
    } else {
        const std::vector<unsigned char> rgba =
            toRGBA(image->getData(), static_cast<size_t>(w) * static_cast<size_t>(h), PixelFormat::RGB888);
        VolatileTextureMgr::addDataTexture(this, rgba.data(), w, h);
    }
    return true;
}

// `data` is read as tightly packed RGBA8888, width × height × 4 bytes, even when the texture was
// created from another format. The block must lie wholly inside the texture.
bool Texture2D::updateWithData(const void* data, int offsetX, int offsetY, int width, int height) {
    if (!data || width <= 0 || height <= 0 || offsetX < 0 || offsetY < 0 || offsetX + width > _pixelsWide ||
        offsetY + height > _pixelsHigh) {
        log("Texture2D::updateWithData: a %dx%d block at (%d, %d) does not fit a %dx%d texture", width, height, offsetX,
            offsetY, _pixelsWide, _pixelsHigh);
        return false;
    }
    const auto* rgba = static_cast<const unsigned char*>(data);
    // Opaque pixels keep an opaque texture so; a texture not known to be opaque stays unknown. An
    // opaque rectangle that takes other pixels is no longer known to be opaque.
    const bool blockOpaque = allOpaque(rgba, static_cast<size_t>(width) * static_cast<size_t>(height));
    if (_opaque) _opaque = blockOpaque;
    if (!blockOpaque) {
        // Rectangles are half-open, so touching edges do not overlap: a block starting at x = 10
        // leaves a rectangle that ends at x1 = 10 alone, one starting at x = 9 drops it. A touched
        // rectangle goes as a whole; what remains of it is not worked out.
        _opaqueRects.erase(std::remove_if(_opaqueRects.begin(), _opaqueRects.end(),
                                          [&](const TexelRect& r) {
                                              return r.x0 < offsetX + width && offsetX < r.x1 &&
                                                     r.y0 < offsetY + height && offsetY < r.y1;
                                          }),
                           _opaqueRects.end());
    }
    _contentMap.clear();  // the block's texels are not mapped
    // The rectangle only grows, even if the block erased texels, so it may be larger than the
    // content but does not miss any. Without one the content is unknown or was empty, and it stays
    // unrecorded: the block alone would not describe the rest.
    if (_hasContentRect) {
        _contentRect.x0 = std::min(_contentRect.x0, offsetX);
        _contentRect.y0 = std::min(_contentRect.y0, offsetY);
        _contentRect.x1 = std::max(_contentRect.x1, offsetX + width);
        _contentRect.y1 = std::max(_contentRect.y1, offsetY + height);
    }
    // The copy kept for a lost context first: a texture whose GL object is made late is made from it.
    VolatileTextureMgr::updateDataTexture(this, rgba, offsetX, offsetY, width, height);
    // Without a context the call ends here as a success, with the records and the kept copy
    // brought up to date.
    if (!GL::isContextCurrent() || getName() == 0) return true;
    GL::bindTexture2D(_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, offsetX, offsetY, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Names just the changed box, its far corner exclusive, so that a tracked frame can redraw
    // only where those texels show.
    GL::noteTextureContentChanged(_name, GL::TexelBox{offsetX, offsetY, offsetX + width, offsetY + height});
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        log("Texture2D::updateWithData: upload of %dx%d pixels failed (GL error 0x%04x)", width, height, err);
        return false;
    }
    return true;
}

// Answers whether texels x0 to x1 by y0 to y1 (ends exclusive) may hold anything. True can be a
// mere "not known"; false is certain, because every change of texels rebuilds or clears the map.
bool Texture2D::anyContentIn(int x0, int y0, int x1, int y1) const {
    if (_contentMap.empty()) return true;
    const int wide = (_pixelsWide + kContentBlock - 1) / kContentBlock;
    const int high = (_pixelsHigh + kContentBlock - 1) / kContentBlock;
    // A map that does not fit the current size would be read at wrong positions, so it is treated
    // as no map.
    if (static_cast<size_t>(wide + 1) * static_cast<size_t>(high + 1) != _contentMap.size()) return true;
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(_pixelsWide, x1), y1 = std::min(_pixelsHigh, y1);
    if (x1 <= x0 || y1 <= y0) return false;
    const auto at = [&](int bx, int by) { return _contentMap[static_cast<size_t>(by) * (wide + 1) + bx]; };
    const int bx0 = x0 / kContentBlock, by0 = y0 / kContentBlock;
    // Rounds the exclusive end up to whole blocks: an end at exactly two blocks gives 2, one texel
    // more gives 3. The whole of each touched block is counted, so content beside the asked area
    // can give true.
    const int bx1 = (x1 - 1) / kContentBlock + 1, by1 = (y1 - 1) / kContentBlock + 1;
    // The count inside is the far corner plus the near one, minus the other two. Comparing the two
    // sums tells whether it is zero without an unsigned subtraction.
    return at(bx1, by1) + at(bx0, by0) != at(bx0, by1) + at(bx1, by0);
}

// Reads only the PNG's header, so the size is known at once while the texels wait for
// createLateGLTexture(). Damage further into the file therefore shows up only then.
bool Texture2D::initWithImageFileDeferred(const std::string& fullPath) {
    Image::PngInfo info;
    std::string error;
    if (!Image::readPngInfo(fullPath, &info, &error)) {
        log("Texture2D: cannot decode '%s': %s", fullPath.c_str(), error.c_str());
        return false;
    }
    // An older GL object would still show the previous picture under the new size.
    releaseGLTexture();
    _pixelFormat = PixelFormat::RGBA8888;
    _hasPremultipliedAlpha = info.hasAlpha;  // PNG alpha decodes premultiplied
    _contentSize = Size(static_cast<float>(info.width), static_cast<float>(info.height));
    _pixelsWide = info.width;
    _pixelsHigh = info.height;
    _lateCreationTried = false;
    _deferred = true;
    // Nothing is known of the texels before decoding, so all records are reset; with an empty map
    // anyContentIn() answers true.
    _opaque = false;
    _opaqueRects.clear();
    _hasContentRect = false;
    _contentMap.clear();
    _filePath = fullPath;
    VolatileTextureMgr::addImageTexture(this, fullPath);
    return true;
}

bool Texture2D::uploadImage(const Image& image) {
    const int w = image.getWidth();
    const int h = image.getHeight();
    if (image.hasAlpha()) return upload(image.getData(), w, h);
    const std::vector<unsigned char> rgba =
        toRGBA(image.getData(), static_cast<size_t>(w) * static_cast<size_t>(h), PixelFormat::RGB888);
    return upload(rgba.data(), w, h);
}

// Sets size and records before looking for a context, so they hold in GL-free mode too. Null
// `rgba` allocates storage only and leaves the records empty, for the caller to fill in as
// uploadPngFile() does.
bool Texture2D::upload(const unsigned char* rgba, int width, int height) {
    _pixelsWide = width;
    _pixelsHigh = height;
    _opaque = rgba && allOpaque(rgba, static_cast<size_t>(width) * static_cast<size_t>(height));
    _opaqueRects.clear();
    _hasContentRect = false;
    _contentMap.clear();
    // For an opaque picture both rectangles are the whole picture, so the scan by rows is skipped.
    // No block map is made, as no block is empty.
    if (_opaque) {
        _opaqueRects.push_back({0, 0, width, height});
        _contentRect = {0, 0, width, height};
        _hasContentRect = true;
    } else if (rgba) {
        OpaqueRuns runs;
        runs.begin(width, height);
        runs.addRows(rgba, 0, height);
        _opaqueRects = runs.rects();
        _hasContentRect = runs.content(&_contentRect);
        _contentMap = runs.contentMap();
    }
    if (!GL::isContextCurrent()) return true;  // GL-free: bookkeeping only
    // An existing object is reused, so its name stays the same when the picture is replaced.
    if (_name == 0) glGenTextures(1, &_name);
    GL::bindTexture2D(_name);
    // Rows follow each other without padding. Under an alignment of 8, a picture 3 pixels wide
    // would have its 12-byte rows read as 16 bytes each and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GL::noteTextureContentChanged(_name);
    // Filters and wrap modes belong to the GL object, so a new one needs them set. GL's default
    // minifying filter expects mipmaps, and only level 0 is supplied here.
    applyTexParameters();
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        log("Texture2D: upload of %dx%d pixels failed (GL error 0x%04x)", width, height, err);
        return false;
    }
    return true;
}

// Decodes straight into the GL texture, a band of rows at a time, so this method keeps no full
// copy of the picture. The records are gathered along the way and stored only once the whole file
// has decoded.
bool Texture2D::uploadPngFile(const std::string& fullPath) {
    std::string error;
    if (!GL::isContextCurrent()) {
        // GL-free: check the file and keep the size.
        Image::PngInfo info;
        if (!Image::readPngInfo(fullPath, &info, &error)) {
            log("Texture2D: cannot decode '%s': %s", fullPath.c_str(), error.c_str());
            return false;
        }
        return upload(nullptr, info.width, info.height);
    }
    // The callbacks capture nothing; what they share travels through the `context` pointer. It
    // lives on this stack frame, which outlasts the decoding call.
    struct Decoding {
        Texture2D* texture;
        OpaqueRuns runs;
    } decoding{this, {}};
    Image::BandSink sink;
    sink.context = &decoding;
    sink.begin = [](void* context, int width, int height, bool /*hasAlpha*/) {
        auto* d = static_cast<Decoding*>(context);
        // Allocates the storage that the bands fill and sets _pixelsWide and _name, which the band
        // callback relies on. It also resets the records, so _opaque may be raised only
        // afterwards.
        const bool made = d->texture->upload(nullptr, width, height);
        d->texture->_opaque = true;  // until a band shows a pixel that is not
        d->runs.begin(width, height);
        return made;
    };
    sink.band = [](void* context, int firstRow, int rows, const unsigned char* rgba) {
        auto* d = static_cast<Decoding*>(context);
        Texture2D* texture = d->texture;
        // Once a band has shown a pixel that is not opaque, the test is skipped for the rest and
        // the flag stays down.
        if (texture->_opaque)
            texture->_opaque = allOpaque(rgba, static_cast<size_t>(texture->_pixelsWide) * static_cast<size_t>(rows));
        d->runs.addRows(rgba, firstRow, rows);
        // Bound anew for each band rather than counting on the binding made in `begin`.
        GL::bindTexture2D(texture->_name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture->_pixelsWide, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    };
    if (!Image::decodeFileInBands(fullPath, sink, &error)) {
        // Some bands may have arrived before the failure, with _opaque still raised; a half-filled
        // texture must not pass for an opaque one.
        _opaque = false;
        _opaqueRects.clear();
        _hasContentRect = false;
        _contentMap.clear();
        log("Texture2D: cannot decode '%s': %s", fullPath.c_str(), error.c_str());
        return false;
    }
    // For a fully opaque file this gives the same as upload()'s shortcut: one rectangle over the
    // whole picture, used for both records, and no map.
    _opaqueRects = decoding.runs.rects();
    _hasContentRect = decoding.runs.content(&_contentRect);
    _contentMap = decoding.runs.contentMap();
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        log("Texture2D: upload of '%s' failed (GL error 0x%04x)", fullPath.c_str(), err);
        return false;
    }
    return true;
}

void Texture2D::createLateGLTexture() {
    // Leaves before _lateCreationTried is set, so an attempt without a context does not count as
    // one.
    if (!GL::isContextCurrent()) return;
    _lateCreationTried = true;
    // Kept aside because the member is cleared before the reload. A failure empties only a texture
    // still waiting for its first decode; one that already had its pixels keeps its size.
    const bool deferred = _deferred;
    _deferred = false;
    if (!VolatileTextureMgr::reloadTexture(this) && deferred) {
        // The file decoded no longer (the loader logged why): an empty texture from now on.
        releaseGLTexture();
        _pixelsWide = _pixelsHigh = 0;
        _contentSize = Size::ZERO;
    }
}

// Does nothing without a GL object; the values wait in _texParams until upload() creates one and
// calls this again.
void Texture2D::applyTexParameters() {
    if (_name == 0 || !GL::isContextCurrent()) return;
    GL::bindTexture2D(_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(_texParams.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(_texParams.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(_texParams.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(_texParams.wrapT));
}

void Texture2D::setTexParameters(const TexParams& texParams) {
    _texParams = texParams;
    // Only the magnifying filter decides the flag; a linear minifying filter alone does not set
    // it.
    _antialias = texParams.magFilter == GL_LINEAR;
    applyTexParameters();
}

// Changes the two filters and leaves the wrap modes as they are, like its counterpart below.
void Texture2D::setAntiAliasTexParameters() {
    _texParams.minFilter = GL_LINEAR;
    _texParams.magFilter = GL_LINEAR;
    _antialias = true;
    applyTexParameters();
}

void Texture2D::setAliasTexParameters() {
    _texParams.minFilter = GL_NEAREST;
    _texParams.magFilter = GL_NEAREST;
    _antialias = false;
    applyTexParameters();
}

// _contentSize is kept in pixels and turned into points on each call: 200 pixels at a scale factor
// of 2 are 100 points. A later change of the factor therefore takes effect without touching the
// texture.
Size Texture2D::getContentSize() const {
    const float scale = Renderer::contentScaleFactor();
    return Size(_contentSize.width / scale, _contentSize.height / scale);
}

std::string Texture2D::getDescription() const {
    char buf[128];
    // Prints _name as it stands, which is 0 while no GL object exists.
    std::snprintf(buf, sizeof(buf), "<Texture2D | Name = %u | Dimensions = %d x %d>", _name, _pixelsWide, _pixelsHigh);
    return buf;
}

void Texture2D::releaseGLTexture() {
    // GL can delete the object only while a context is current. The name is forgotten either way,
    // so the next upload() generates a new one.
    if (_name != 0 && GL::isContextCurrent()) GL::deleteTexture(_name);
    _name = 0;
}

}  // namespace cocos2d
