#pragma once

#include <GLES2/gl2.h>
#include <sys/types.h>

#include <cstdint>

#include <string>
#include <vector>

#include "base/Ref.h"
#include "math/Size.h"

namespace cocos2d {

class Image;

// A GL texture. Pixels are kept as RGBA8888 in GL whatever format they arrive in.
//
// Alpha: a texture made from an Image is premultiplied when the image is (PNG with alpha decodes
// premultiplied); a texture made with initWithData holds straight alpha. hasPremultipliedAlpha()
// says which, and sprites pick their default blend function and vertex colours from it.
// Without a current GL context (the GL-free view) the size and flags are kept and no GL object exists.
class Texture2D : public Ref {
public:
    enum class PixelFormat {
        AUTO,
        BGRA8888,
        RGBA8888,
        RGB888,
        RGB565,
        A8,
        I8,
        AI88,
        RGBA4444,
        RGB5A1,
        DEFAULT = AUTO,
        NONE = -1,
    };

    struct TexParams {
        GLuint minFilter;
        GLuint magFilter;
        GLuint wrapS;
        GLuint wrapT;
    };

    Texture2D();
    ~Texture2D() override;

    // Accepted for compatibility; textures stay RGBA8888 internally.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();

    // `data` holds pixelsWide × pixelsHigh pixels in `pixelFormat` (RGBA8888, RGB888, A8 or I8 and
    // AI88), rows from the top of the picture; null leaves the texture uninitialised (render targets).
    // contentSize is in pixels. Straight alpha.
    bool initWithData(const void* data, ssize_t dataLen, PixelFormat pixelFormat, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    // Copies the image's pixels; later edits of the image do not reach the texture.
    bool initWithImage(Image* image);
    bool initWithImage(Image* image, PixelFormat format);

    // Replaces a width × height block of the pixels at (offsetX, offsetY) (pixels, rows from the top)
    // with `data`: RGBA8888, rows packed one after another. The block must lie inside the texture.
    // The texture keeps its size, alpha flag and sampling parameters.
    bool updateWithData(const void* data, int offsetX, int offsetY, int width, int height);

    // A texture of the PNG file `fullPath` whose pixels are decoded and uploaded only when its GL
    // object is first asked for with a context current (getName()): the size and the alpha flag
    // come from the file's header (Image::readPngInfo). A file that then fails to decode logs one
    // line and leaves an empty texture (no pixels, no GL object).
    bool initWithImageFileDeferred(const std::string& fullPath);
    // True while a deferred texture's file has not been decoded yet.
    bool isDeferred() const { return _deferred; }

    void setTexParameters(const TexParams& texParams);
    // Linear filtering (the default).
    void setAntiAliasTexParameters();
    // Nearest filtering.
    void setAliasTexParameters();
    bool isAntiAlias() const { return _antialias; }

    // The GL object. A texture made while no context was current gets its GL object here, the first
    // time it is asked for with a context current.
    GLuint getName() const {
        if (_name == 0 && _pixelsWide > 0 && !_lateCreationTried) const_cast<Texture2D*>(this)->createLateGLTexture();
        return _name;
    }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    PixelFormat getPixelFormat() const { return _pixelFormat; }
    // In points (pixels divided by the director's content scale factor).
    Size getContentSize() const;
    const Size& getContentSizeInPixels() const { return _contentSize; }
    bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    // Marks the pixel data as premultiplied (render targets, pixels premultiplied by the caller).
    void setPremultipliedAlpha(bool premultiplied) { _hasPremultipliedAlpha = premultiplied; }
    // True when every pixel is fully opaque (alpha 255), as found when its pixels came in: a picture
    // without alpha, or one whose alpha is 255 throughout. False while that is not known (a
    // picture not decoded yet, a render target).
    bool isOpaque() const { return _opaque; }
    // Rectangles of texels that are all fully opaque (half-open, in texels, row 0 the first row of
    // the picture), as found when its pixels came in: the tallest band of whole opaque rows and the
    // largest opaque block. A picture opaque throughout has one, the whole picture; one with no such
    // texels, or not decoded yet, none. Drawing over them hides what lies beneath.
    struct TexelRect {
        int x0, y0, x1, y1;
    };
    const std::vector<TexelRect>& getOpaqueRects() const { return _opaqueRects; }
    // The smallest rectangle holding every texel that is not all zero (transparent black): drawn
    // with blending, texels outside it leave what lies beneath as it was. False when not known (a
    // picture not decoded yet, a render target) or when every texel is zero.
    bool getContentRect(TexelRect* rect) const {
        if (!_hasContentRect) return false;
        *rect = _contentRect;
        return true;
    }
    // Whether any texel of x0..x1, y0..y1 (half-open, clamped to the picture) is not zero, to the
    // nearest block of kContentBlock texels; true when not known. Known for large pictures with
    // many empty blocks (a sky of scattered stars), as found when their pixels came in.
    static constexpr int kContentBlock = 8;
    bool hasContentMap() const { return !_contentMap.empty(); }
    bool anyContentIn(int x0, int y0, int x1, int y1) const;
    GLfloat getMaxS() const { return 1.0f; }
    GLfloat getMaxT() const { return 1.0f; }
    const TexParams& getTexParams() const { return _texParams; }

    // The file the texture came from (set by the texture cache), empty otherwise.
    const std::string& getPath() const { return _filePath; }
    void setPath(const std::string& path) { _filePath = path; }

    std::string getDescription() const;

    // Deletes the GL object (when a context is current) and forgets it.
    void releaseGLTexture();
    // Forgets the GL object without deleting it: its context is gone (see VolatileTextureMgr).
    void forgetGLTexture() { _name = 0; }

private:
    // Uploads RGBA8888 pixels (or allocates when null) and applies the sampling parameters.
    bool upload(const unsigned char* rgba, int width, int height);
    // Uploads a decoded image (RGBA as it is, RGB widened to RGBA).
    bool uploadImage(const Image& image);
    // Decodes a PNG file straight into the GL texture, a band of rows at a time; logs why it fails.
    bool uploadPngFile(const std::string& fullPath);
    void applyTexParameters();
    void createLateGLTexture();

    friend class VolatileTextureMgr;

    GLuint _name = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _contentSize;
    PixelFormat _pixelFormat = PixelFormat::RGBA8888;
    bool _hasPremultipliedAlpha = false;
    bool _antialias = true;
    bool _lateCreationTried = false;  // one attempt per context-less texture, not one per frame
    bool _deferred = false;
    bool _opaque = false;
    std::vector<TexelRect> _opaqueRects;
    bool _hasContentRect = false;
    TexelRect _contentRect{0, 0, 0, 0};
    std::vector<uint32_t> _contentMap;  // non-zero blocks, summed from the top left
    TexParams _texParams{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    std::string _filePath;
};

}  // namespace cocos2d
