/*
 * Decodes PNG data into 8-bit RGB or premultiplied RGBA, and writes pictures back out as PNG. File
 * and memory loads both go through decodePng() and then adopt(), which takes over the malloc'ed
 * pixels; raw RGBA is copied in directly. Large pictures can instead be streamed to a sink in
 * bands through decodeFileInBands(), and readPngInfo() reads size and alpha from the chunk headers
 * without decoding. A new picture replaces the old one only once it is complete, so a failed load
 * leaves the image as it was. saveToFile() undoes the premultiplication, because PNG stores
 * straight alpha.
 */
#include "platform/Image.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "base/Log.h"

#if __has_include("platform/FileUtils.h")
#include "platform/FileUtils.h"
// Without FileUtils, initWithImageFile() takes the path exactly as given instead of resolving it.
#define CURIOLA_IMAGE_HAS_FILEUTILS 1
#endif

namespace cocos2d {

// Everything the decoder hands back. Plain data only: it lives across setjmp/longjmp.
struct DecodedPng {
    // Freed with std::free by whoever ends up owning it; adopt() hands it to the Image, whose
    // reset() frees it.
    unsigned char* pixels;  // malloc'ed, rows top first
    size_t length;
    int width;
    int height;
    int channels;  // 3 or 4
    // Longer messages are cut to fit by snprintf, which also terminates them.
    char error[160];
};

namespace {

// The whole file in one read of its known size.
bool readWholeFile(const std::string& path, std::vector<unsigned char>* bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    struct stat st {};
    // The size comes from the open handle, not from the path, so it belongs to the very file being
    // read.
    bool ok = fstat(fileno(file), &st) == 0 && st.st_size >= 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(st.st_size));
        // An empty file counts as read; decodePng() then refuses it as too short for a PNG
        // signature. A read that falls short of the known size is a failure.
        ok = bytes->empty() || std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    std::fclose(file);
    return ok;
}

// Reads a big-endian number, as PNG stores them: 00 00 03 C0 gives 3 * 256 + 192 = 960. Widening
// to uint32_t first keeps a top byte of 0x80 or more from being shifted into the sign bit of an
// int.
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Read position over the caller's bytes, which are not copied and must outlive the decode. offset
// never passes length, since pngRead() checks before it advances.
struct MemoryReader {
    const unsigned char* data;
    size_t length;
    size_t offset;
};

// libpng's error handler, which must not return. It saves the message in the DecodedPng given to
// png_create_read_struct and jumps to the setjmp branch of decodePng(), where everything is freed.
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
    // Compares with what is left rather than adding count to offset, so the sum cannot overflow.
    if (reader->length - reader->offset < count) {
        png_error(png, "file is truncated");
        return;
    }
    std::memcpy(dest, reader->data + reader->offset, count);
    reader->offset += count;
}

// Scales colour by alpha in place, for 4-byte pixels only. Adding 127 rounds to the nearest value:
// 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha 0 turns the colour to 0.
void premultiply(unsigned char* p, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;  // opaque: unchanged
        p[0] = static_cast<unsigned char>((p[0] * a + 127) / 255);
        p[1] = static_cast<unsigned char>((p[1] * a + 127) / 255);
        p[2] = static_cast<unsigned char>((p[2] * a + 127) / 255);
    }
}

// Rows handed to a band sink at a time: about 256 KB of RGBA.
constexpr size_t kBandBytes = 256 * 1024;

// Decodes a PNG, top row first, with RGBA colour premultiplied by alpha as the rows arrive. Without a
// sink the picture lands whole in out->pixels as 8-bit RGB or RGBA. With a sink every row is RGBA
// (opaque pictures get alpha 255) and goes to the sink in bands; out->pixels stays null. All locals
// that change after setjmp are volatile and every resource is freed on both paths; no C++ object with
// a destructor lives in this frame, so a longjmp out of libpng is safe.
bool decodePng(const unsigned char* data, size_t length, const Image::BandSink* sink, DecodedPng* out) {
    // Cleared first, so every failure path leaves the caller with null pixels and nothing to free.
    out->pixels = nullptr;
    out->length = 0;
    out->width = out->height = out->channels = 0;
    out->error[0] = '\0';

    // Checked before libpng is set up, so data that is plainly something else costs no allocation.
    if (length < 8 || png_sig_cmp(data, 0, 8) != 0) {
        std::snprintf(out->error, sizeof(out->error), "not a PNG file");
        return false;
    }

    // out travels along as the error pointer, which is how pngError() finds where to put its
    // message.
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
    // Volatile because both are assigned after setjmp; otherwise their values would be
    // indeterminate in the error branch that frees them.
    unsigned char* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;

    // Returns 0 at first and nonzero when pngError() jumps back. Either buffer may still be null,
    // which free accepts. libpng calls that can fail must come after this point.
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
    // Transparency can also come from a tRNS chunk, in picture types that have no alpha channel of
    // their own.
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTransparency;

    // Expand everything to 8-bit RGB or RGBA.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (bitDepth < 8) png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Sinks are promised 4 channels, so opaque RGB gets a constant 255 after each pixel. hasAlpha
    // stays false, which skips premultiplying.
    if (sink && !hasAlpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the transforms requested above; only from here on do the channel count and row size
    // describe the output rows.
    png_read_update_info(png, info);

    int channels = png_get_channels(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    // Confirms that rows are tightly packed, as the pointer arithmetic below assumes: 100 RGBA
    // pixels must take exactly 400 bytes.
    if ((channels != 3 && channels != 4) || rowBytes != static_cast<size_t>(width) * channels ||
        (sink && channels != 4)) {
        png_error(png, "unsupported pixel layout");
    }
    // The division tests whether rowBytes * height would overflow size_t. A zero width is caught
    // first, so rowBytes is not 0 when dividing.
    if (width == 0 || height == 0 || height > (SIZE_MAX / rowBytes)) png_error(png, "bad dimensions");

    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // Interlaced pictures revisit every row in each pass, so they are read whole even for a sink.
    const size_t bandRows =
        sink && !interlaced ? std::max<size_t>(1, std::min<size_t>(height, kBandBytes / rowBytes)) : height;
    // With a sink this holds just one band. A 1000 pixel wide picture has 4000 byte rows, so
    // 262144 / 4000 gives 65 rows per band; a picture only 40 rows high gets a 40 row buffer.
    pixels = static_cast<unsigned char*>(std::malloc(rowBytes * bandRows));
    if (!pixels) png_error(png, "out of memory");
    // Called once, before any band, and after the layout and buffer are settled. A false answer
    // ends the decode through the error path.
    if (sink && !sink->begin(sink->context, static_cast<int>(width), static_cast<int>(height), hasAlpha))
        png_error(png, "the picture could not be stored");
    if (interlaced) {
        rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
        if (!rows) png_error(png, "out of memory");
        // png_read_image wants one pointer per row; these all point into the single pixel buffer.
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + y * rowBytes;
        png_read_image(png, rows);
        if (hasAlpha) premultiply(pixels, static_cast<size_t>(width) * height);
        if (sink) sink->band(sink->context, 0, static_cast<int>(height), pixels);
    } else {
        // Row by row: each row is premultiplied while it is still in the cache.
        for (png_uint_32 y = 0; y < height; ++y) {
            // With 65 rows per band, row 70 lands in slot 5 and overwrites a row already handed
            // over. Without a sink the band is the whole picture, so this is just y.
            const size_t inBand = y % bandRows;
            unsigned char* row = pixels + inBand * rowBytes;
            png_read_row(png, row, nullptr);
            if (hasAlpha) premultiply(row, width);
            if (sink && (inBand + 1 == bandRows || y + 1 == height)) {
                // Passes first row, row count and pixels. For 100 rows in bands of 65 the calls
                // cover 0 to 64 and then, at y = 99 with inBand 34, 35 rows from 65. The buffer is
                // reused, so the sink must be done with it on return.
                sink->band(sink->context, static_cast<int>(y - inBand), static_cast<int>(inBand + 1), pixels);
            }
        }
    }
    // Reads the chunks after the pixels. An error here still fails the decode, even though a sink
    // has by then received every band.
    png_read_end(png, nullptr);

    if (sink) {
        // The sink has had its rows, so the buffer goes; null pixels then give length 0 below.
        std::free(pixels);
        pixels = nullptr;
    }
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);

    // Filled in only on success; ownership of the pixels passes to the caller here.
    out->pixels = pixels;
    out->length = pixels ? rowBytes * height : 0;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->channels = channels;
    return true;
}

// Reverses premultiply() with rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199, one below
// the 200 it may have come from, since the 8-bit step loses detail. Colour greater than alpha
// would exceed 255 and is clamped; alpha 0 has no colour to recover.
unsigned char unpremultiplyChannel(unsigned c, unsigned a) {
    if (a == 0) return 0;
    unsigned v = (c * 255 + a / 2) / a;
    return static_cast<unsigned char>(v > 255 ? 255 : v);
}

}  // namespace

Image::Image() = default;

Image::~Image() { reset(); }

// Frees the pixels and returns to the empty state. _filePath is not touched; the init methods set
// or clear it themselves.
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
    std::vector<unsigned char> bytes;
    if (!readWholeFile(fullPath, &bytes)) {
        log("Image::initWithImageFile: cannot open '%s'", path.c_str());
        return false;
    }
    DecodedPng decoded;
    if (!decodePng(bytes.data(), bytes.size(), nullptr, &decoded)) {
        log("Image::initWithImageFile: cannot decode '%s': %s", path.c_str(), decoded.error);
        return false;
    }
    // Reached only after a complete decode, so on the failures above the previous picture and path
    // survive.
    adopt(decoded);
    _filePath = fullPath;
    return true;
}

// Takes ownership of decoded.pixels without copying. Four channels mean alpha here, and
// decodePng() has already premultiplied it, so both flags go together.
void Image::adopt(const DecodedPng& decoded) {
    reset();
    _fileType = Format::PNG;
    _data = decoded.pixels;
    _dataLen = static_cast<ssize_t>(decoded.length);
    _width = decoded.width;
    _height = decoded.height;
    _hasAlpha = decoded.channels == 4;
    _hasPremultipliedAlpha = _hasAlpha;
}

// Walks the chunks from header to header, seeking over their data. CRCs and compressed pixels are
// not examined, so success here does not promise that the picture will decode.
bool Image::readPngInfo(const std::string& fullPath, PngInfo* info, std::string* error) {
    FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) {
        *error = "cannot open the file";
        return false;
    }
    const char* why = nullptr;
    struct stat st {};
    // -1 when the size is unknown, which then fails the minimum of 8 below.
    const long long size = fstat(fileno(file), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
    unsigned char head[8];
    if (size < 8 || std::fread(head, 1, 8, file) != 8 || png_sig_cmp(head, 0, 8) != 0) why = "not a PNG file";
    bool haveHeader = false, haveData = false, ended = false;
    PngInfo found;
    // Each chunk: length (4), type (4), data (length), CRC (4).
    for (long long pos = 8; !why && !ended;) {
        // Room for a chunk's length and type plus the 13 data bytes of IHDR, the one chunk whose
        // contents are read.
        unsigned char chunk[8 + 13];
        // The smallest chunk takes 12 bytes, so fewer left means the file ends early. A file
        // without IEND also ends up here.
        if (pos + 12 > size || std::fseek(file, static_cast<long>(pos), SEEK_SET) != 0 ||
            std::fread(chunk, 1, 8, file) != 8) {
            why = "file is truncated";
            break;
        }
        const uint32_t length = bigEndian32(chunk);
        const char* type = reinterpret_cast<const char*>(chunk + 4);
        // PNG limits lengths to 31 bits. The second test makes sure the whole chunk lies inside
        // the file, in 64-bit arithmetic so the sum cannot wrap.
        if (length > 0x7fffffffu || pos + 12 + static_cast<long long>(length) > size) {
            why = "file is truncated";
            break;
        }
        if (!haveHeader) {
            // IHDR must come first; its data is read right behind the 8 header bytes already in
            // the buffer.
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13 || std::fread(chunk + 8, 1, 13, file) != 13) {
                why = "missing IHDR";
                break;
            }
            const uint32_t width = bigEndian32(chunk + 8), height = bigEndian32(chunk + 12);
            // Data starts at chunk + 8: width and height take 4 bytes each, so depth is at 16 and
            // colour type at 17.
            const int depth = chunk[16], colorType = chunk[17];
            // Depths 1, 2 and 4 are for grey (0) and palette (3) pictures only; palette with 16
            // bits is refused below.
            const bool depthOk = depth == 8 || depth == 16 || ((colorType == 0 || colorType == 3) && depth < 8 &&
                                                              (depth == 1 || depth == 2 || depth == 4));
            // The same limit that decodePng() gives libpng, so both agree on which sizes are
            // acceptable.
            if (width == 0 || height == 0 || width > 16384 || height > 16384) {
                why = "image size exceeds user limits in IHDR";
            } else if (!(colorType == 0 || colorType == 2 || colorType == 3 || colorType == 4 || colorType == 6) ||
                       !depthOk || (colorType == 3 && depth == 16)) {
                why = "invalid bit depth or color type in IHDR";
            }
            found.width = static_cast<int>(width);
            found.height = static_cast<int>(height);
            found.hasAlpha = colorType == 4 || colorType == 6;
            haveHeader = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            // tRNS counts only ahead of the pixel data, where PNG requires it to be.
            if (!haveData) found.hasAlpha = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            haveData = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        // Moves to the next chunk: IHDR at 8 with 13 data bytes leads to 8 + 12 + 13 = 33.
        pos += 12 + static_cast<long long>(length);
    }
    std::fclose(file);
    if (!why && !haveData) why = "no image data";
    // info is written only on success, so a failed call leaves the caller's values alone.
    if (why) {
        *error = why;
        return false;
    }
    *info = found;
    return true;
}

// The compressed file is read whole, but decoded pixels exist only a band at a time, except for
// interlaced pictures. Bands may already have reached the sink when this returns false, so they
// count only after it returns true.
bool Image::decodeFileInBands(const std::string& fullPath, const BandSink& sink, std::string* error) {
    std::vector<unsigned char> bytes;
    if (!readWholeFile(fullPath, &bytes)) {
        *error = "cannot open the file";
        return false;
    }
    DecodedPng decoded;
    if (!decodePng(bytes.data(), bytes.size(), &sink, &decoded)) {
        *error = decoded.error;
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen) {
    // dataLen is signed; negative values must be refused before the cast to size_t would make them
    // huge.
    if (!data || dataLen <= 0) {
        log("Image::initWithImageData: no data");
        return false;
    }
    DecodedPng decoded;
    if (!decodePng(data, static_cast<size_t>(dataLen), nullptr, &decoded)) {
        log("Image::initWithImageData: cannot decode image data: %s", decoded.error);
        return false;
    }
    adopt(decoded);
    // Drops the path of an earlier file load, as these pixels did not come from it.
    _filePath.clear();
    return true;
}

bool Image::initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height,
                            int bitsPerComponent, bool preMulti) {
    if (!data || width <= 0 || height <= 0 || bitsPerComponent != 8) {
        log("Image::initWithRawData: bad arguments (%dx%d, %d bits per component)", width, height, bitsPerComponent);
        return false;
    }
    // The cast comes first so the product is not computed in int: 20000 x 30000 x 4 is 2.4
    // billion, more than an int holds.
    const ssize_t needed = static_cast<ssize_t>(width) * height * 4;
    // Surplus bytes are allowed and ignored; only the first width * height * 4 are copied.
    if (dataLen < needed) {
        log("Image::initWithRawData: %zd bytes given, %zd needed for %dx%d RGBA", static_cast<ssize_t>(dataLen),
            needed, width, height);
        return false;
    }
    // Copied before reset(), so running out of memory keeps the old picture, and data may even
    // point into this image's own pixels.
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
    // preMulti only records what the caller says about the pixels; they are not converted.
    _hasPremultipliedAlpha = preMulti;
    return true;
}

bool Image::saveToFile(const std::string& filename, bool isToRGB) {
    if (!_data) {
        log("Image::saveToFile: no picture to save to '%s'", filename.c_str());
        return false;
    }
    std::string lower = filename;
    // The cast matters: tolower is undefined for negative values, which a plain char can hold in
    // non-ASCII names.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The length test comes first because size() - 4 would wrap around for shorter names.
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".png") != 0) {
        log("Image::saveToFile: only PNG is supported: '%s'", filename.c_str());
        return false;
    }

    // Alpha is written only if the picture has it and the caller did not ask for RGB.
    const bool writeAlpha = _hasAlpha && !isToRGB;
    const int srcBpp = getBytesPerPixel();
    const int dstBpp = writeAlpha ? 4 : 3;
    const size_t pixelCount = static_cast<size_t>(_width) * _height;
    std::vector<unsigned char> out(pixelCount * dstBpp);
    for (size_t i = 0; i < pixelCount; ++i) {
        const unsigned char* s = _data + i * srcBpp;
        unsigned char* d = out.data() + i * dstBpp;
        unsigned a = srcBpp == 4 ? s[3] : 255;
        // Colour is restored even when alpha is then dropped, so an RGB file holds the straight
        // colours, not ones darkened by alpha.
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
    // libpng's simplified API checks this field and expects the rest of the struct to start out
    // zeroed, hence the memset.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = writeAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Written beside the file and then renamed over it: a reader (or another process saving the
    // same name) never meets half a picture.
    const std::string part = filename + ".part" + std::to_string(::getpid());
    // The 0 says the samples need no conversion to 8 bits. The stride counts samples per row,
    // which for 8-bit data equals bytes: 100 RGB pixels give 300.
    if (!png_image_write_to_file(&image, part.c_str(), 0, out.data(), _width * dstBpp, nullptr)) {
        log("Image::saveToFile: cannot write '%s': %s", filename.c_str(), image.message);
        png_image_free(&image);
        std::remove(part.c_str());
        return false;
    }
    png_image_free(&image);
    // The temporary name only adds a suffix, so both names share a directory and rename can
    // replace the target in one step. On failure the temporary file is removed and an existing
    // target stays.
    if (std::rename(part.c_str(), filename.c_str()) != 0) {
        log("Image::saveToFile: cannot write '%s': %s", filename.c_str(), std::strerror(errno));
        std::remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace cocos2d
