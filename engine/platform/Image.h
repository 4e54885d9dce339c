#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "base/Ref.h"
#include "renderer/Texture2D.h"

namespace cocos2d {

struct DecodedPng;

// Decoded picture in memory (PNG through libpng).
//
// Pixel layout: row 0 is the TOP row of the picture; pixel (column, row) starts at byte
// (row * width + column) * bytesPerPixel. A PNG that carries alpha (an alpha channel or a tRNS chunk)
// decodes to RGBA8888 (4 bytes per pixel, getBitPerPixel() == 32) with its colour premultiplied by
// alpha; a PNG without alpha decodes to RGB888 (3 bytes per pixel, 24 bits, hasAlpha() false).
// Grey, grey+alpha, palette, low-bit and 16-bit PNGs are expanded to those two layouts.
// getData() is writable: edits change only this Image (a texture made later picks them up).
class Image : public Ref {
public:
    enum class Format { UNKNOWN, PNG, RAW_DATA };

    Image();
    ~Image() override;

    // Resolves `path` through FileUtils' search paths; false and one log line when the file is
    // missing or not a decodable PNG.
    bool initWithImageFile(const std::string& path);
    // Decodes PNG bytes; false and one log line when they are not a PNG.
    bool initWithImageData(const unsigned char* data, ssize_t dataLen);
    // Copies RGBA8888 pixels (rows top first). `bitsPerComponent` must be 8.
    bool initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height,
                         int bitsPerComponent, bool preMulti = false);

    unsigned char* getData() { return _data; }
    const unsigned char* getData() const { return _data; }
    ssize_t getDataLen() const { return _dataLen; }
    Format getFileType() const { return _fileType; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool hasAlpha() const { return _hasAlpha; }
    bool isPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    int getBitPerPixel() const { return _hasAlpha ? 32 : 24; }
    int getBytesPerPixel() const { return _hasAlpha ? 4 : 3; }
    // RGBA8888 or RGB888: the layout getData() has.
    Texture2D::PixelFormat getRenderFormat() const {
        return _hasAlpha ? Texture2D::PixelFormat::RGBA8888 : Texture2D::PixelFormat::RGB888;
    }
    const std::string& getFilePath() const { return _filePath; }

    // What a PNG file says about itself without being decoded: its size in pixels and whether it
    // decodes with alpha (an alpha channel, or a tRNS chunk before the pixel data).
    struct PngInfo {
        int width = 0;
        int height = 0;
        bool hasAlpha = false;
    };
    // Reads the header of the PNG file at `fullPath` and walks its chunk list up to IEND without
    // inflating anything. False, with the reason in `error`, when the file cannot be opened, is not
    // a PNG, is cut short or has a size the decoder refuses (over 16384 pixels a side).
    static bool readPngInfo(const std::string& fullPath, PngInfo* info, std::string* error);

    // Receives a picture a band of rows at a time (see decodeFileInBands).
    struct BandSink {
        void* context;
        // The size and whether the picture has alpha, before any band; false stops the decoding.
        bool (*begin)(void* context, int width, int height, bool hasAlpha);
        // `rows` rows from `firstRow` (0 = top), RGBA8888, alpha premultiplied; valid during the call.
        void (*band)(void* context, int firstRow, int rows, const unsigned char* rgba);
    };
    // Decodes the PNG file at `fullPath` into `sink` band by band (about 256 KB a band), so the whole
    // picture never sits in memory at once. Pictures without alpha come as RGBA with alpha 255.
    // False, with the reason in `error`, when the file cannot be read or decoded.
    static bool decodeFileInBands(const std::string& fullPath, const BandSink& sink, std::string* error);

    // Writes a PNG. isToRGB drops the alpha channel. Premultiplied colour is divided back by alpha,
    // so the file holds straight alpha as PNG requires. Only ".png" paths are accepted.
    bool saveToFile(const std::string& filename, bool isToRGB = true);

private:
    void reset();
    void adopt(const DecodedPng& decoded);

    unsigned char* _data = nullptr;
    ssize_t _dataLen = 0;
    int _width = 0;
    int _height = 0;
    bool _hasAlpha = false;
    bool _hasPremultipliedAlpha = false;
    Format _fileType = Format::UNKNOWN;
    std::string _filePath;
};

}  // namespace cocos2d
