#pragma once

// Shared pieces of the attribute quiz sprite tests: the sprite-kit fixture (offscreen 256 x 256 view,
// design points = frame pixels, iPad pack at content scale 2.4, fixed 1/60 s step), touches sent
// through the view in world points, and small pictures written to a temporary folder.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../SpriteKitFixture.h"
#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::test {

class AttributeSpriteTest : public SpriteKitTest {
protected:
    using Sprite = QvApp::Quiz::AttributeQuizBaseSprite;

    void SetUp() override {
        SpriteKitTest::SetUp();
        QvApp::Controls::ColorPicker::getInstance()->resetColor();
        std::string tmpl = (std::filesystem::temp_directory_path() / "attrsprite-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        step();
    }
    void TearDown() override {
        QvApp::Controls::ColorPicker::getInstance()->resetColor();
        SpriteKitTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A touch phase (0 begin, 1 move, 2 end) at a world point.
    void touch(int phase, const cocos2d::Vec2& world) {
        intptr_t id = 1;
        float x = world.x, y = static_cast<float>(kSide) - world.y;
        if (phase == 0) view->handleTouchesBegin(1, &id, &x, &y);
        if (phase == 1) view->handleTouchesMove(1, &id, &x, &y);
        if (phase == 2) view->handleTouchesEnd(1, &id, &x, &y);
    }
    // One stroke through the given world points: begin at the first (unless it continues a held
    // touch), a move to each of the others (every 2 points along the way), end at the last (unless
    // the touch stays down).
    void stroke(const std::vector<cocos2d::Vec2>& points, bool begin = true, bool end = true) {
        if (begin) touch(0, points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            const cocos2d::Vec2 a = points[i - 1], b = points[i];
            const int n = std::max(1, static_cast<int>(a.distance(b) / 2));
            for (int k = 1; k <= n; ++k) touch(1, a + (b - a) * (static_cast<float>(k) / n));
        }
        if (end) touch(2, points.back());
    }

    // Writes a w x h picture whose pixel (x, y) (y down, top row first) is paint(x, y); straight RGBA.
    std::string writePicture(int w, int h, const std::function<cocos2d::Color4B(int, int)>& paint) {
        std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const cocos2d::Color4B c = paint(x, y);
                unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        auto* image = new cocos2d::Image();
        EXPECT_TRUE(image->initWithRawData(px.data(), static_cast<ssize_t>(px.size()), w, h, 8, false));
        static std::atomic<int> counter{0};
        const std::string path = folder + "/picture" + std::to_string(counter++) + ".png";
        EXPECT_TRUE(image->saveToFile(path, false));
        image->release();
        return path;
    }

    // A sprite of the picture, added to the scene centred at `at`.
    Sprite* addSprite(const std::string& uri, const cocos2d::Vec2& at) {
        Sprite* sprite = Sprite::create();
        EXPECT_NE(sprite, nullptr);
        sprite->initWithUri(uri);
        sprite->setPosition(at);
        scene->addChild(sprite);
        return sprite;
    }

    // A schema the test keeps alive, attached to the sprite.
    QvApp::Schema::AttributeSpriteSchema* attachSchema(Sprite* sprite) {
        schemas.push_back(std::make_unique<QvApp::Schema::AttributeSpriteSchema>());
        QvApp::Common::DomUtils::setData(sprite, Sprite::kSchemaDataKey, schemas.back().get());
        return schemas.back().get();
    }

    // World point of a node-space point of the sprite.
    static cocos2d::Vec2 world(const Sprite* sprite, const cocos2d::Vec2& local) {
        return sprite->convertToWorldSpace(local);
    }

    // One pixel of an image, (x, y) with y down.
    static cocos2d::Color4B imagePixel(cocos2d::Image* image, int x, int y) {
        const unsigned char* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
        return cocos2d::Color4B(p[0], p[1], p[2], p[3]);
    }

    std::string folder;
    std::vector<std::unique_ptr<QvApp::Schema::AttributeSpriteSchema>> schemas;
};

}  // namespace curiola::test
