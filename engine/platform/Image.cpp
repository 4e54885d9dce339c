#include "platform/Image.h"

#include <png.h>

#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/Log.h"

#if __has_include("platform/FileUtils.h")
#include "platform/FileUtils.h"
#define CURIOLA_IMAGE_HAS_FILEUTILS 1
#endif

namespace cocos2d {

namespace {

// Everything the decoder hands back. Plain data only: it lives across setjmp/longjmp.
struct DecodedPng {
    unsigned char* pixels;  // malloc'ed, rows top first
    size_t length;
    int width;
    int height;
    int channels;  // 3 or 4
    char error[160];
};

struct MemoryReader {
    const unsigned char* data;
    size_t length;
    size_t offset;
};

void pngError(png_structp png, png_const_charp message) {
    auto* out = static_cast<DecodedPng*>(png_get_error_ptr(png));
    std::snprintf(out->error, sizeof(out->error), "%s", message ? message : "unknown libpng error");
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {
    // Benign chunks (odd sRGB profiles, text chunks) produce warnings; the picture is still good.
}

void pngRead(png_structp png, png_bytep dest, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->length - reader->offset < count) {
        png_error(png, "file is truncated");
        return;
    }
    std::memcpy(dest, reader->data + reader->offset, count);
    reader->offset += count;
}

// Decodes a PNG into 8-bit RGB or RGBA rows, top row first. All locals that change after setjmp
// are volatile and every resource is freed on both paths; no C++ object with a destructor lives
// in this frame, so a longjmp out of libpng is safe.
bool decodePng(const unsigned char* data, size_t length, DecodedPng* out) {
    out->pixels = nullptr;
    out->length = 0;
    out->width = out->height = out->channels = 0;
    out->error[0] = '\0';

    if (length < 8 || png_sig_cmp(data, 0, 8) != 0) {
        std::snprintf(out->error, sizeof(out->error), "not a PNG file");
        return false;
    }

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, out, pngError, pngWarning);
    if (!png) {
        std::snprintf(out->error, sizeof(out->error), "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(out->error, sizeof(out->error), "out of memory");
        return false;
    }

    MemoryReader reader{data, length, 0};
    unsigned char* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;

    if (setjmp(png_jmpbuf(png))) {
        std::free(pixels);
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }

    png_set_read_fn(png, &reader, pngRead);
    // No picture of the app is near this size; a damaged header must not ask for gigabytes.
    png_set_user_limits(png, 16384, 16384);
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);

    // Expand everything to 8-bit RGB or RGBA.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (bitDepth < 8) png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    int channels = png_get_channels(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    if ((channels != 3 && channels != 4) || rowBytes != static_cast<size_t>(width) * channels) {
        png_error(png, "unsupported pixel layout");
    }
    if (width == 0 || height == 0 || height > (SIZE_MAX / rowBytes)) png_error(png, "bad dimensions");

    pixels = static_cast<unsigned char*>(std::malloc(rowBytes * height));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!pixels || !rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + y * rowBytes;

    png_read_image(png, rows);
    png_read_end(png, nullptr);

    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);

    out->pixels = pixels;
    out->length = rowBytes * height;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->channels = channels;
    return true;
}

void premultiply(unsigned char* p, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i, p += 4) {
        unsigned a = p[3];
        p[0] = static_cast<unsigned char>((p[0] * a + 127) / 255);
        p[1] = static_cast<unsigned char>((p[1] * a + 127) / 255);
        p[2] = static_cast<unsigned char>((p[2] * a + 127) / 255);
    }
}

unsigned char unpremultiplyChannel(unsigned c, unsigned a) {
    if (a == 0) return 0;
    unsigned v = (c * 255 + a / 2) / a;
    return static_cast<unsigned char>(v > 255 ? 255 : v);
}

}  // namespace

Image::Image() = default;

Image::~Image() { reset(); }

void Image::reset() {
    std::free(_data);
    _data = nullptr;
    _dataLen = 0;
    _width = _height = 0;
    _hasAlpha = false;
    _hasPremultipliedAlpha = false;
    _fileType = Format::UNKNOWN;
}

bool Image::initWithImageFile(const std::string& path) {
    std::string fullPath = path;
#ifdef CURIOLA_IMAGE_HAS_FILEUTILS
    fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        // FileUtils has already logged the missing file.
        return false;
    }
#endif
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        log("Image::initWithImageFile: cannot open '%s'", path.c_str());
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedPng decoded;
    if (!decodePng(bytes.data(), bytes.size(), &decoded)) {
        log("Image::initWithImageFile: cannot decode '%s': %s", path.c_str(), decoded.error);
        return false;
    }
    reset();
    _filePath = fullPath;
    _fileType = Format::PNG;
    _data = decoded.pixels;
    _dataLen = static_cast<ssize_t>(decoded.length);
    _width = decoded.width;
    _height = decoded.height;
    _hasAlpha = decoded.channels == 4;
    if (_hasAlpha) {
        premultiply(_data, static_cast<size_t>(_width) * _height);
        _hasPremultipliedAlpha = true;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen) {
    if (!data || dataLen <= 0) {
        log("Image::initWithImageData: no data");
        return false;
    }
    DecodedPng decoded;
    if (!decodePng(data, static_cast<size_t>(dataLen), &decoded)) {
        log("Image::initWithImageData: cannot decode image data: %s", decoded.error);
        return false;
    }
    reset();
    _filePath.clear();
    _fileType = Format::PNG;
    _data = decoded.pixels;
    _dataLen = static_cast<ssize_t>(decoded.length);
    _width = decoded.width;
    _height = decoded.height;
    _hasAlpha = decoded.channels == 4;
    if (_hasAlpha) {
        premultiply(_data, static_cast<size_t>(_width) * _height);
        _hasPremultipliedAlpha = true;
    }
    return true;
}

bool Image::initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height,
                            int bitsPerComponent, bool preMulti) {
    if (!data || width <= 0 || height <= 0 || bitsPerComponent != 8) {
        log("Image::initWithRawData: bad arguments (%dx%d, %d bits per component)", width, height, bitsPerComponent);
        return false;
    }
    const ssize_t needed = static_cast<ssize_t>(width) * height * 4;
    if (dataLen < needed) {
        log("Image::initWithRawData: %zd bytes given, %zd needed for %dx%d RGBA", static_cast<ssize_t>(dataLen),
            needed, width, height);
        return false;
    }
    auto* copy = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(needed)));
    if (!copy) return false;
    std::memcpy(copy, data, static_cast<size_t>(needed));
    reset();
    _filePath.clear();
    _fileType = Format::RAW_DATA;
    _data = copy;
    _dataLen = needed;
    _width = width;
    _height = height;
    _hasAlpha = true;
    _hasPremultipliedAlpha = preMulti;
    return true;
}

bool Image::saveToFile(const std::string& filename, bool isToRGB) {
    if (!_data) {
        log("Image::saveToFile: no picture to save to '%s'", filename.c_str());
        return false;
    }
    std::string lower = filename;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".png") != 0) {
        log("Image::saveToFile: only PNG is supported: '%s'", filename.c_str());
        return false;
    }

    const bool writeAlpha = _hasAlpha && !isToRGB;
    const int srcBpp = getBytesPerPixel();
    const int dstBpp = writeAlpha ? 4 : 3;
    const size_t pixelCount = static_cast<size_t>(_width) * _height;
    std::vector<unsigned char> out(pixelCount * dstBpp);
    for (size_t i = 0; i < pixelCount; ++i) {
        const unsigned char* s = _data + i * srcBpp;
        unsigned char* d = out.data() + i * dstBpp;
        unsigned a = srcBpp == 4 ? s[3] : 255;
        if (srcBpp == 4 && _hasPremultipliedAlpha && a < 255) {
            d[0] = unpremultiplyChannel(s[0], a);
            d[1] = unpremultiplyChannel(s[1], a);
            d[2] = unpremultiplyChannel(s[2], a);
        } else {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
        if (dstBpp == 4) d[3] = static_cast<unsigned char>(a);
    }

    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = writeAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, filename.c_str(), 0, out.data(), _width * dstBpp, nullptr)) {
        log("Image::saveToFile: cannot write '%s': %s", filename.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    return true;
}

}  // namespace cocos2d
