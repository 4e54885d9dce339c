#pragma once

#include "FramebufferPixel.h"
#include "TessaryTestSupport.h"

// Shared fixture of the sprite kit tests: a Director on an offscreen GL view (design points equal
// to pixels), the generated resource pack at the iPad screen class (content scale 2.4, so pictures
// show at their point size), the pack's catalogues, a seeded random generator and captured log lines.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "utils/Utilities.h"

namespace curiola::test {

// Points and sizes equal within a hundredth of a point (pictures are whole pixels at scale 2.4).
inline ::testing::AssertionResult near(const cocos2d::Vec2& a, const cocos2d::Vec2& b, float tol = 0.01f) {
    if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}
inline ::testing::AssertionResult near(const cocos2d::Size& a, const cocos2d::Size& b, float tol = 0.01f) {
    return near(cocos2d::Vec2(a.width, a.height), cocos2d::Vec2(b.width, b.height), tol);
}

// Colours within a few steps of each other, alpha ignored (it depends on the blend of each layer).
inline ::testing::AssertionResult rgbNear(const cocos2d::Color4B& a, const cocos2d::Color3B& b, int tol = 3) {
    if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b)
                                         << "), expected (" << int(b.r) << ", " << int(b.g) << ", " << int(b.b) << ")";
}

class SpriteKitTest : public ::testing::Test, protected OffscreenStage {
protected:
    static constexpr int kSide = 256;

    void SetUp() override {
        const cocos2d::Size side(kSide, kSide);
        ASSERT_NO_FATAL_FAILURE(startStage("sprites", side, side, cocos2d::ResolutionPolicy::EXACT_FIT));
        ASSERT_TRUE(searchResourcePack("common/chrome/quiz/bubble.png"));
        QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->load(
            QvApp::RealWorld::RealWorldObjectMetaInfoStore::catalogueFile);
        QvApp::RealWorld::RealWorldSceneStore::getInstance()->load(
            QvApp::RealWorld::RealWorldSceneStore::catalogueFile);
        QvApp::Common::Utilities::setRandomSeed(7);
        cocos2d::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        cocos2d::setLogSink(nullptr);
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        director->reset();
    }

    cocos2d::Color4B pixel(int x, int y) const { return curiola::test::framebufferPixel(x, y); }

    std::vector<std::string> logLines;
};

}  // namespace curiola::test
