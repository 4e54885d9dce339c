#pragma once

#include "FramebufferPixel.h"

// Shared fixture of the drawing tests: a Director on an offscreen GL view (96x64 pixels, design size
// equal to the frame), a fixed 1/60 s step, a running scene and pixel read-back. Also small picture
// fixtures made in code.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cocos2d.h"

namespace curiola::test {

// A 4x4 texture in four 2x2 quadrants: top-left red, top-right green, bottom-left blue,
// bottom-right white, all opaque; straight alpha, nearest sampling.
inline std::vector<unsigned char> quadrantPixels() {
    std::vector<unsigned char> px(4 * 4 * 4);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            unsigned char* p = &px[(row * 4 + col) * 4];
            const bool top = row < 2, left = col < 2;
            const cocos2d::Color4B c =
                top ? (left ? cocos2d::Color4B(255, 0, 0, 255) : cocos2d::Color4B(0, 255, 0, 255))
                    : (left ? cocos2d::Color4B(0, 0, 255, 255) : cocos2d::Color4B(255, 255, 255, 255));
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return px;
}

inline cocos2d::Texture2D* makeSolidTexture(const cocos2d::Color4B& c, int w = 2, int h = 2) {
    std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    auto* t = new cocos2d::Texture2D();
    t->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, w, h,
                    cocos2d::Size(static_cast<float>(w), static_cast<float>(h)));
    t->autorelease();
    return t;
}

inline cocos2d::Texture2D* makeQuadrantTexture() {
    auto px = quadrantPixels();
    auto* t = new cocos2d::Texture2D();
    t->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, 4, 4,
                    cocos2d::Size(4, 4));
    t->setAliasTexParameters();
    t->autorelease();
    return t;
}

// A w x h picture whose texel (x, y) (row 0 on top) has the alpha `alpha` gives, premultiplied
// colours in a pattern that shows any shift.
inline cocos2d::Texture2D* makePicture(int w, int h, const std::function<unsigned char(int, int)>& alpha) {
    std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[static_cast<size_t>((y * w + x) * 4)];
            const unsigned char a = alpha(x, y);
            p[0] = static_cast<unsigned char>((x * 37 + y * 11) % 256 * a / 255);
            p[1] = static_cast<unsigned char>((x * 5 + y * 53) % 256 * a / 255);
            p[2] = static_cast<unsigned char>((x * 91 + y * 7) % 256 * a / 255);
            p[3] = a;
        }
    }
    auto* t = new cocos2d::Texture2D();
    t->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, w, h,
                    cocos2d::Size(static_cast<float>(w), static_cast<float>(h)));
    t->setPremultipliedAlpha(true);
    t->autorelease();
    return t;
}

// A fresh folder for files written by one test.
inline std::string makeTempDir(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("curiola-" + tag + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// Writes an RGBA picture (rows top first, straight alpha) as a PNG file.
inline bool writePng(const std::string& path, const std::vector<unsigned char>& rgba, int w, int h) {
    auto* image = new cocos2d::Image();
    bool ok = image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), w, h, 8, false) &&
              image->saveToFile(path, false);
    image->release();
    return ok;
}

class OffscreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    // A fixture that needs a frame of more cells than the usual one says its size here.
    OffscreenTest(int width = kWidth, int height = kHeight) : width(width), height(height) {}

    void SetUp() override {
        director = cocos2d::Director::getInstance();
        director->reset();
        view = cocos2d::GLViewOffscreen::create("test", cocos2d::Size(static_cast<float>(width), static_cast<float>(height)));
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                      cocos2d::ResolutionPolicy::EXACT_FIT);
        director->setOpenGLView(view);
        director->setFixedDeltaTime(1.0f / 60.0f);
        scene = cocos2d::Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override { director->reset(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director->mainLoop();
    }

    // Pixel at (x, y) in design points from the bottom-left corner.
    cocos2d::Color4B pixel(int x, int y) const { return curiola::test::framebufferPixel(x, y); }

    // The whole frame drawn anew as the scene stands (no time passes), read back bottom row first.
    std::vector<unsigned char> redrawnFrame() {
        director->getRenderer()->invalidateFrame();
        director->mainLoop(0.0f);
        std::vector<unsigned char> px;
        cocos2d::utils::readFramebuffer(0, 0, width, height, &px);
        return px;
    }

    const int width, height;
    cocos2d::Director* director = nullptr;
    cocos2d::GLViewOffscreen* view = nullptr;
    cocos2d::Scene* scene = nullptr;
};

inline ::testing::AssertionResult colorNear(const cocos2d::Color4B& actual, const cocos2d::Color4B& expected,
                                            int tolerance = 3) {
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ")";
}

// Colour checks ignore alpha: the frame's alpha depends on the blend of each layer.
inline ::testing::AssertionResult rgbNear(const cocos2d::Color4B& actual, const cocos2d::Color3B& expected,
                                          int tolerance = 3) {
    return colorNear(cocos2d::Color4B(actual.r, actual.g, actual.b, 255),
                     cocos2d::Color4B(expected.r, expected.g, expected.b, 255), tolerance);
}

}  // namespace curiola::test
