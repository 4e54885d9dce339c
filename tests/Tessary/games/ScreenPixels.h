#pragma once
// What the child sees, read back pixel by pixel: the frame is saved as a screenshot (kept under
// build/screenshots/<family>/ for a look by eye) and read again; points of the scene map to the
// window's pixels as the view maps them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "GameSteps.h"
#include "TestEnv.h"
#include "base/Director.h"
#include "math/Vec2.h"
#include "platform/GLView.h"
#include "platform/Image.h"

namespace curiola::games {

class ScreenPixels {
public:
    // Saves and reads the frame now on screen; false when either fails.
    // Rows that ctest runs side by side may keep a screenshot of the same name: each process saves
    // and reads a file of its own, which then takes the kept name whole.
    bool capture(GameSession& s, const std::string& family, const std::string& name) {
        const std::string own = name + ".pid" + std::to_string(::getpid());
        if (!s.screenshot(family, own)) return false;
        const std::filesystem::path folder = std::filesystem::path(curiola::test::binaryDir()) / "screenshots" / family;
        const std::filesystem::path path = folder / (own + ".png");
        _image = std::make_unique<cocos2d::Image>();
        const bool read = _image->initWithImageFile(path.string());
        std::error_code ec;
        std::filesystem::rename(path, folder / (name + ".png"), ec);
        if (ec) std::filesystem::remove(path, ec);
        if (!read) _image.reset();
        return read;
    }

    int width() const { return _image ? _image->getWidth() : 0; }
    int height() const { return _image ? _image->getHeight() : 0; }

    // The pixel at column x, row y (row 0 at the window's top); transparent black outside.
    cocos2d::Color4B at(int x, int y) const {
        if (!_image || x < 0 || y < 0 || x >= width() || y >= height()) return cocos2d::Color4B(0, 0, 0, 0);
        const int bpp = _image->getBytesPerPixel();
        const unsigned char* p = _image->getData() + (static_cast<size_t>(y) * width() + x) * bpp;
        return cocos2d::Color4B(p[0], p[1], p[2], bpp == 4 ? p[3] : 255);
    }

    // The window pixel (column, row from the top) that shows the scene point.
    static cocos2d::Vec2 pixelOf(const cocos2d::Vec2& scenePoint) {
        auto* view = cocos2d::Director::getInstance()->getOpenGLView();
        if (!view) return scenePoint;
        const cocos2d::Vec2 ui = cocos2d::Director::getInstance()->convertToUI(scenePoint);
        return cocos2d::Vec2(ui.x * view->getScaleX() + view->getViewPortRect().origin.x,
                             ui.y * view->getScaleY() + view->getViewPortRect().origin.y);
    }
    // The window pixels a scene box covers: columns left..right, rows top..bottom (from the top).
    struct Box {
        int left, top, right, bottom;
    };
    static Box boxOf(const cocos2d::Rect& box) {
        const cocos2d::Vec2 a = pixelOf(cocos2d::Vec2(box.getMinX(), box.getMaxY()));
        const cocos2d::Vec2 b = pixelOf(cocos2d::Vec2(box.getMaxX(), box.getMinY()));
        return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), static_cast<int>(std::lround(b.x)),
                static_cast<int>(std::lround(b.y))};
    }
    // Window pixels per scene point.
    static float pixelsPerPoint() {
        auto* view = cocos2d::Director::getInstance()->getOpenGLView();
        return view ? view->getScaleY() : 1.0f;
    }

    static bool isWhite(const cocos2d::Color4B& c) { return c.r > 245 && c.g > 245 && c.b > 245; }
    // Relative luminance of a pixel, and the contrast of two (1 alike .. 21 black on white).
    static float luminance(const cocos2d::Color4B& c) {
        auto channel = [](int v) {
            const float x = v / 255.0f;
            return x <= 0.03928f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    }
    static float contrast(const cocos2d::Color4B& a, const cocos2d::Color4B& b) {
        const float la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    }
    static int distance(const cocos2d::Color4B& a, const cocos2d::Color4B& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

private:
    std::unique_ptr<cocos2d::Image> _image;
};

}  // namespace curiola::games
