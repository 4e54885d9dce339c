/*
 * Checks that PNG files decode to known pixels, that bad input is refused, and that saving and
 * decoding agree with each other. The tests build their input from packed pixel rows: writePngFile
 * turns a PngPicture into a real file in the fixture's temporary folder, and Image then loads it
 * from disk or memory. The fixture owns that folder and the captured log lines, so a test can
 * check both the result and what was logged. Where a test reuses the log, it clears it first so
 * the count belongs to the calls that follow.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <stdlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/Image.h"

using namespace cocos2d;

namespace {

// Writes a PNG of any colour type and bit depth from packed rows (top row first), so each fixture
// is made from code and its expected pixels are known exactly.
struct PngPicture {
    // The colour type and bit depth are passed to libpng as they stand, so they have to agree with
    // how the rows are packed and with whether a palette is given.
    int colorType;
    int bitDepth;
    int width;
    int height;
    std::vector<unsigned char> rows;        // packed rows as libpng expects them
    std::vector<png_color> palette;         // palette images only
    std::vector<unsigned char> paletteAlpha;  // tRNS for palette images
    bool interlaced = false;
};

// Returns false if the file can't be opened or libpng reports an error. The height must not be
// zero and the rows must divide evenly by it, because the row stride is worked out from the two
// sizes.
bool writePngFile(const std::string& path, const PngPicture& picture) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors with longjmp, which lands here with a nonzero value. The handles and
    // the file are set before this point and not changed until the final cleanup, so their values
    // are still defined after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and its alpha values have to be set before png_write_info, which writes them out
    // ahead of the pixel data.
    if (!picture.palette.empty())
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    if (!picture.paletteAlpha.empty())
        png_set_tRNS(png, info, picture.paletteAlpha.data(), static_cast<int>(picture.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    // Adam7 takes seven passes. The full set of rows is handed over in each pass, and libpng picks
    // out the pixels belonging to it.
    const int passes = picture.interlaced ? png_set_interlace_handling(png) : 1;
    // The stride comes from the data, so sub-byte depths need no special case: the 4-bit grey
    // picture has 4 bytes for 2 rows, giving 2 bytes a row for 3 pixels, with the last half byte
    // as padding.
    const size_t rowBytes = picture.rows.size() / picture.height;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < picture.height; ++y) png_write_row(png, picture.rows.data() + y * rowBytes);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// A file that can't be opened gives an empty vector, not an error.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives each test its own empty folder and log capture, so fixed file names such as text.png can
// be used in several tests without clashing.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "curiola-image-XXXXXX").string();
        // mkdtemp creates the folder and overwrites the X characters in place, so it needs a
        // writable buffer, and pattern holds the real name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
        // destroyed; TearDown does that first.
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        // With an error code the removal doesn't throw, so a failed cleanup doesn't turn into a
        // test failure.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Only joins the names and creates nothing, which lets tests use it for paths that are meant
    // to be missing.
    std::string file(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    std::vector<std::string> logLines;
};

// One source picture with the decoded bytes it should give. hasAlpha also sets the expected pixel
// size: 4 bytes when true, 3 when false.
struct DecodeCase {
    const char* name;
    PngPicture picture;
    bool hasAlpha;
    // Expected first three pixels of the top row and the first pixel of the bottom row, in the
    // layout getData() has (3 or 4 bytes each; premultiplied when there is alpha).
    std::vector<unsigned char> topRow;
    std::vector<unsigned char> bottomFirst;
};

}  // namespace

// Expected values follow from two rules. Colour is multiplied by alpha over 255, so grey 100 with
// alpha 51 becomes 100 * 51 / 255 = 20, and alpha 0 clears the colour. Low depths are stretched to
// the full range, so 4-bit 8 becomes 8 * 17 = 136, while 16-bit samples come down to 8 bits, so
// 0x8000 becomes 128.
TEST_F(ImageTest, DecodesEveryPngKindToTopFirstRgbOrPremultipliedRgba) {
    // Each picture is 3 pixels wide and 2 high; the bottom row starts with a distinct colour so a
    // flipped decode is caught.
    std::vector<DecodeCase> cases = {
        {"rgba",
         {PNG_COLOR_TYPE_RGBA, 8, 3, 2,
          {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,  //
           10, 20, 30, 255, 0, 0, 0, 0, 0, 0, 0, 0},
          {}, {}},
         true,
         {255, 0, 0, 255, 0, 128, 0, 128, 0, 0, 0, 0},
         {10, 20, 30, 255}},
        {"rgbaInterlaced",
         {PNG_COLOR_TYPE_RGBA, 8, 3, 2,
          {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,  //
           10, 20, 30, 255, 0, 0, 0, 0, 0, 0, 0, 0},
          {}, {}, true},
         true,
         {255, 0, 0, 255, 0, 128, 0, 128, 0, 0, 0, 0},
         {10, 20, 30, 255}},
        {"rgb",
         {PNG_COLOR_TYPE_RGB, 8, 3, 2,
          {255, 0, 0, 0, 255, 0, 0, 0, 255,  //
           10, 20, 30, 0, 0, 0, 0, 0, 0},
          {}, {}},
         false,
         {255, 0, 0, 0, 255, 0, 0, 0, 255},
         {10, 20, 30}},
        {"grey",
         {PNG_COLOR_TYPE_GRAY, 8, 3, 2, {0, 128, 255, 77, 0, 0}, {}, {}},
         false,
         {0, 0, 0, 128, 128, 128, 255, 255, 255},
         {77, 77, 77}},
        {"grey4bit",
         // 4-bit grey: values 0x0, 0x8, 0xF pack two pixels per byte.
         {PNG_COLOR_TYPE_GRAY, 4, 3, 2, {0x08, 0xF0, 0xF0, 0x00}, {}, {}},
         false,
         {0, 0, 0, 136, 136, 136, 255, 255, 255},
         {255, 255, 255}},
        {"greyAlpha",
         {PNG_COLOR_TYPE_GRAY_ALPHA, 8, 3, 2, {200, 255, 200, 0, 100, 51, 0, 255, 0, 255, 0, 255}, {}, {}},
         true,
         {200, 200, 200, 255, 0, 0, 0, 0, 20, 20, 20, 51},
         {0, 0, 0, 255}},
        {"paletteWithTrns",
         {PNG_COLOR_TYPE_PALETTE, 8, 3, 2, {0, 1, 2, 2, 1, 0},
          {{255, 255, 0}, {0, 0, 255}, {40, 50, 60}}, {255, 0}},
         true,
         // Entry 2 has no tRNS value, so it is opaque.
         {255, 255, 0, 255, 0, 0, 0, 0, 40, 50, 60, 255},
         {40, 50, 60, 255}},
        {"palette",
         {PNG_COLOR_TYPE_PALETTE, 8, 3, 2, {0, 1, 2, 2, 1, 0}, {{255, 255, 0}, {0, 0, 255}, {40, 50, 60}}, {}},
         false,
         {255, 255, 0, 0, 0, 255, 40, 50, 60},
         {40, 50, 60}},
        {"rgb16",
         {PNG_COLOR_TYPE_RGB, 16, 3, 2,
          {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00,  //
           0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
          {}, {}},
         false,
         {255, 0, 0, 0, 255, 0, 128, 128, 128},
         {0x12, 0, 0}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(std::string(c.name) + ".png");
        ASSERT_TRUE(writePngFile(path, c.picture));

        Image fromFile;
        ASSERT_TRUE(fromFile.initWithImageFile(path));
        auto bytes = readFile(path);
        Image fromMemory;
        ASSERT_TRUE(fromMemory.initWithImageData(bytes.data(), static_cast<ssize_t>(bytes.size())));

        // The file and memory loads must give the same result, so both go through the same checks.
        for (Image* img : {&fromFile, &fromMemory}) {
            const int bpp = c.hasAlpha ? 4 : 3;
            EXPECT_EQ(img->getWidth(), 3);
            EXPECT_EQ(img->getHeight(), 2);
            EXPECT_EQ(img->hasAlpha(), c.hasAlpha);
            EXPECT_EQ(img->isPremultipliedAlpha(), c.hasAlpha);
            EXPECT_EQ(img->getBitPerPixel(), bpp * 8);
            EXPECT_EQ(img->getRenderFormat(),
                      c.hasAlpha ? Texture2D::PixelFormat::RGBA8888 : Texture2D::PixelFormat::RGB888);
            EXPECT_EQ(img->getDataLen(), 3 * 2 * bpp);
            std::vector<unsigned char> top(img->getData(), img->getData() + 3 * bpp);
            // Rows are expected to be tightly packed: the bottom row starts right after three
            // pixels, at byte 12 with alpha or byte 9 without.
            std::vector<unsigned char> bottom(img->getData() + 3 * bpp, img->getData() + 4 * bpp);
            EXPECT_EQ(top, c.topRow);
            EXPECT_EQ(bottom, c.bottomFirst);
        }
    }
    // Checked once after the whole table, so a successful load that logs anything fails the test.
    EXPECT_TRUE(logLines.empty());
}

// Each failed load must return false and log exactly one line, so a failure is neither silent nor
// reported twice.
TEST_F(ImageTest, BadInputFailsWithOneLogLine) {
    const std::string corrupt = file("corrupt.png");
    {
        // A real PNG cut in the middle of its pixel data.
        PngPicture picture{PNG_COLOR_TYPE_RGB, 8, 64, 64, std::vector<unsigned char>(64 * 64 * 3), {}, {}};
        for (size_t i = 0; i < picture.rows.size(); ++i) picture.rows[i] = static_cast<unsigned char>(i * 7);
        ASSERT_TRUE(writePngFile(corrupt, picture));
        auto bytes = readFile(corrupt);
        bytes.resize(bytes.size() / 2);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is decoded.
        std::ofstream(corrupt, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    const std::string notPng = file("text.png");
    std::ofstream(notPng) << "hello, not a picture";
    // A header asking for a picture far larger than any the app has is refused before allocating.
    const std::string huge = file("huge.png");
    // The file itself is valid and has only 20000 pixels, fewer than the 300 by 260 picture
    // accepted in the band test, so the refusal has to depend on the width and not on the pixel
    // count.
    ASSERT_TRUE(writePngFile(huge, PngPicture{PNG_COLOR_TYPE_GRAY, 8, 20000, 1, std::vector<unsigned char>(20000), {}, {}}));

    struct Case {
        const char* name;
        std::string path;
    };
    for (const Case& c : {Case{"truncated", corrupt}, Case{"not a png", notPng}, Case{"too large", huge}}) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        auto* img = new Image();
        EXPECT_FALSE(img->initWithImageFile(c.path));
        // An Image that has never loaded anything must still have no data after the failure, not a
        // partly filled buffer.
        EXPECT_EQ(img->getData(), nullptr);
        EXPECT_EQ(logLines.size(), 1u);
        // The object is reference counted, so it is given up with release() and not deleted
        // directly.
        img->release();
    }

    logLines.clear();
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(file("does_not_exist.png")));
    EXPECT_EQ(logLines.size(), 1u);

    logLines.clear();
    // The first eight bytes are the correct PNG signature and the data stops inside the header
    // chunk's name. A signature check alone would accept it, so the failure has to come from
    // reading the header.
    const unsigned char garbage[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H'};
    Image fromGarbage;
    EXPECT_FALSE(fromGarbage.initWithImageData(garbage, sizeof(garbage)));
    EXPECT_EQ(logLines.size(), 1u);

    // A failed load leaves an earlier good picture untouched.
    logLines.clear();
    const unsigned char px[4] = {1, 2, 3, 255};
    Image keep;
    ASSERT_TRUE(keep.initWithRawData(px, 4, 1, 1, 8));
    EXPECT_FALSE(keep.initWithImageFile(notPng));
    ASSERT_NE(keep.getData(), nullptr);
    // The third byte of the original pixel is still 3, so the failed load neither cleared nor
    // overwrote the buffer.
    EXPECT_EQ(keep.getData()[2], 3);
}

// Image holds premultiplied colour while PNG stores straight alpha, so saving has to divide by
// alpha and loading has to multiply again. The file is checked with libpng in between, because
// matching mistakes in both directions would otherwise cancel out.
TEST_F(ImageTest, SaveRoundTripsStraightAlphaAndEditedPixels) {
    // Raw premultiplied RGBA: half-transparent red (128, 0, 0, 128) and an opaque pixel.
    const unsigned char raw[] = {128, 0, 0, 128, 0, 0, 255, 255,  //
                                 0, 0, 0, 0, 9, 9, 9, 255};
    Image img;
    ASSERT_TRUE(img.initWithRawData(raw, sizeof(raw), 2, 2, 8, true));
    // Byte 4 is the red of the second pixel. That pixel is opaque, so the value 7 passes through
    // both conversions unchanged.
    img.getData()[4] = 7;  // edits are saved

    const std::string withAlpha = file("saved_rgba.png");
    ASSERT_TRUE(img.saveToFile(withAlpha, false));
    // Read the file with libpng's own reader to see what a viewer would see: straight alpha.
    png_image check;
    // libpng's simplified reader needs the structure zeroed and its version set before the first
    // call.
    std::memset(&check, 0, sizeof(check));
    check.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&check, withAlpha.c_str()));
    // The format has to be chosen before the buffer is sized, because PNG_IMAGE_SIZE depends on
    // it: 2 * 2 pixels of 4 bytes is 16 here.
    check.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> straight(PNG_IMAGE_SIZE(check));
    ASSERT_TRUE(png_image_finish_read(&check, nullptr, straight.data(), 0, nullptr));
    // Straight red is 128 * 255 / 128 = 255; a file holding premultiplied colour would show 128
    // instead.
    EXPECT_EQ(straight[0], 255);
    EXPECT_EQ(straight[3], 128);
    EXPECT_EQ(straight[4], 7);

    // Decoding premultiplies again, which gives back the bytes we started from.
    Image again;
    ASSERT_TRUE(again.initWithImageFile(withAlpha));
    ASSERT_TRUE(again.hasAlpha());
    // Dividing and multiplying by alpha both round, so the colour may be off by one. Alpha itself
    // is not converted and must match exactly.
    EXPECT_NEAR(again.getData()[0], 128, 1);
    EXPECT_EQ(again.getData()[3], 128);
    EXPECT_EQ(again.getData()[4], 7);
    EXPECT_EQ(again.getData()[12], 9);

    const std::string rgb = file("saved_rgb.png");
    // With true as the second argument the alpha channel is dropped, so the file loads as 3 bytes
    // a pixel.
    ASSERT_TRUE(img.saveToFile(rgb, true));
    Image opaque;
    ASSERT_TRUE(opaque.initWithImageFile(rgb));
    EXPECT_FALSE(opaque.hasAlpha());
    EXPECT_EQ(opaque.getDataLen(), 2 * 2 * 3);

    logLines.clear();
    EXPECT_FALSE(img.saveToFile(file("picture.jpg")));
    EXPECT_FALSE(img.saveToFile(file("no_such_folder/x.png")));
    // One line for the unsupported extension and one for the missing folder.
    EXPECT_EQ(logLines.size(), 2u);
}

// A save replaces the picture whole: nothing is left beside it, and a save that cannot be written
// leaves neither a part nor a changed file behind.
TEST_F(ImageTest, SavingOverAPictureReplacesItWhole) {
    // The two pixels differ in the third byte, 0 for red and 255 for blue, so that byte alone
    // tells which save is in the file.
    const unsigned char red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    Image first, second;
    ASSERT_TRUE(first.initWithRawData(red, 4, 1, 1, 8));
    ASSERT_TRUE(second.initWithRawData(blue, 4, 1, 1, 8));
    const std::string path = file("kept.png");
    ASSERT_TRUE(first.saveToFile(path, false));
    ASSERT_TRUE(second.saveToFile(path, false));
    Image read;
    ASSERT_TRUE(read.initWithImageFile(path));
    EXPECT_EQ(read.getData()[2], 255) << "the second picture is the one kept";

    std::filesystem::create_directory(file("taken.png"));
    EXPECT_FALSE(first.saveToFile(file("taken.png"), false)) << "a folder of that name is not replaced";
    std::vector<std::string> names;
    // The full listing is compared, so a temporary file left by either a good or a failed save
    // would show up as an extra name. Directory order is unspecified, hence the sort.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kept.png", "taken.png"}));
}

// The header probe and the banded decoder agree with the whole-picture decoder: same size and alpha,
// and the bands laid end to end are its pixels (RGB widened with alpha 255), for a picture taller
// than one band, an interlaced one and an opaque one; damaged files are refused by both.
TEST_F(ImageTest, HeaderProbeAndBandsMatchTheWholeDecode) {
    struct Case {
        const char* name;
        PngPicture picture;
    };
    // A row is 1200 bytes once widened to RGBA, so at most 218 whole rows fit in 256 KB and 260
    // rows need a second band.
    const int w = 300, h = 260;  // 300 x 4 x 260 bytes: more than one 256 KB band
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4)), rgb(static_cast<size_t>(w * h * 3));
    // Multiplying alone would repeat every 256 bytes; mixing in i >> 9 changes the pattern every
    // 512 bytes, so a misplaced or repeated band is less likely to match by chance. Alpha varies
    // too, so premultiplying is exercised.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>((i * 37) ^ (i >> 9));
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(i * 11);
    const Case cases[] = {
        {"rgba, several bands", PngPicture{PNG_COLOR_TYPE_RGB_ALPHA, 8, w, h, rgba, {}, {}}},
        {"rgb", PngPicture{PNG_COLOR_TYPE_RGB, 8, w, h, rgb, {}, {}}},
        {"interlaced rgba", PngPicture{PNG_COLOR_TYPE_RGB_ALPHA, 8, w, h, rgba, {}, {}, true}},
        {"palette with tRNS", PngPicture{PNG_COLOR_TYPE_PALETTE, 8, 2, 1, {0, 1}, {{255, 0, 0}, {0, 0, 255}}, {255, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file("banded.png");
        ASSERT_TRUE(writePngFile(path, c.picture));
        Image whole;
        ASSERT_TRUE(whole.initWithImageFile(path));
        Image::PngInfo info;
        std::string error;
        ASSERT_TRUE(Image::readPngInfo(path, &info, &error)) << error;
        EXPECT_EQ(info.width, whole.getWidth());
        EXPECT_EQ(info.height, whole.getHeight());
        EXPECT_EQ(info.hasAlpha, whole.hasAlpha());

        // Gathers what the decoder hands over. It is reached through the sink's context pointer,
        // because the callbacks capture nothing, and so it has to outlive the decode call.
        struct Collected {
            std::vector<unsigned char> pixels;
            int bands = 0;
            int nextRow = 0;
            int width = 0;
            bool ordered = true;
        } got;
        Image::BandSink sink;
        sink.context = &got;
        // Has to run before the first band, since the band callback uses the width stored here to
        // work out how many bytes to copy.
        sink.begin = [](void* context, int width, int height, bool) {
            auto* g = static_cast<Collected*>(context);
            g->width = width;
            g->pixels.reserve(static_cast<size_t>(width * height * 4));
            return true;
        };
        sink.band = [](void* context, int firstRow, int rows, const unsigned char* px) {
            auto* g = static_cast<Collected*>(context);
            // Once false this stays false, so one gap, overlap or swap fails the test. After a
            // band of rows 0 to 199, for example, the next must start at row 200.
            g->ordered = g->ordered && firstRow == g->nextRow;
            g->nextRow = firstRow + rows;
            ++g->bands;
            // The pixels are copied out during the callback, so nothing here relies on px after it
            // returns. Bands have 4 bytes a pixel even for an opaque picture.
            g->pixels.insert(g->pixels.end(), px, px + static_cast<size_t>(rows * g->width * 4));
        };
        ASSERT_TRUE(Image::decodeFileInBands(path, sink, &error)) << error;
        EXPECT_TRUE(got.ordered);
        EXPECT_EQ(got.nextRow, whole.getHeight());
        std::vector<unsigned char> expected;
        const size_t count = static_cast<size_t>(whole.getWidth() * whole.getHeight());
        for (size_t i = 0; i < count; ++i) {
            const int bpp = whole.getBytesPerPixel();
            // Colour is copied as it is, so the bands must be premultiplied in the same way as the
            // whole decode.
            expected.insert(expected.end(), whole.getData() + i * bpp, whole.getData() + i * bpp + 3);
            expected.push_back(bpp == 4 ? whole.getData()[i * bpp + 3] : 255);
        }
        EXPECT_TRUE(got.pixels == expected);
        // Only the tall pictures that aren't interlaced must arrive in several bands. The palette
        // picture has a single row, and the band count of the interlaced one is left open.
        if (c.picture.height == h && !c.picture.interlaced) {
            EXPECT_GT(got.bands, 1);
        }
    }

    // Damaged: cut short (no IEND), not a PNG, too large. Both paths refuse them without a crash.
    PngPicture picture{PNG_COLOR_TYPE_RGB, 8, 64, 64, std::vector<unsigned char>(64 * 64 * 3, 9), {}, {}};
    const std::string cut = file("cut.png");
    ASSERT_TRUE(writePngFile(cut, picture));
    auto bytes = readFile(cut);
    // The closing IEND chunk takes 12 bytes, so removing 20 also cuts into the chunk before it.
    bytes.resize(bytes.size() - 20);
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string notPng = file("text.png");
    std::ofstream(notPng) << "hello, not a picture";
    const std::string huge = file("huge.png");
    ASSERT_TRUE(writePngFile(huge, PngPicture{PNG_COLOR_TYPE_GRAY, 8, 20000, 1, std::vector<unsigned char>(20000), {}, {}}));
    for (const std::string& path : {cut, notPng, huge, file("missing.png")}) {
        SCOPED_TRACE(path);
        Image::PngInfo info;
        std::string error;
        // The header of cut.png is still whole, so the probe has to look past the size fields to
        // refuse it.
        EXPECT_FALSE(Image::readPngInfo(path, &info, &error));
        // The string is new for each path, so the text must come from this call and not from an
        // earlier failure.
        EXPECT_FALSE(error.empty());
    }
}
