#pragma once

// Pieces the fixtures of the quiz library's tests start from: where the build tree's resource pack
// lies, the file search pointed at it, and the director started afresh on an offscreen view at the
// iPad screen class.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "cocos2d.h"

namespace curiola::test {

// The build tree's resource pack ($CURIOLA_BINARY_DIR/Resources).
inline std::string resourcePack() { return binaryDir() + "/Resources"; }

// Has the file search look in the test's own folders (first, in order), then the pack's iPad
// pictures, then the pack's root; succeeds when the probe file is found there.
inline ::testing::AssertionResult searchResourcePack(const std::string& probe, std::vector<std::string> first = {}) {
    const std::string pack = resourcePack();
    first.push_back(pack + "/ipad/");
    first.push_back(pack + "/");
    auto* files = cocos2d::FileUtils::getInstance();
    files->setSearchPaths(first);
    if (files->isFileExist(probe)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "resource pack not built: " << pack << " (no " << probe << ")";
}

// The director afresh without a view, its window the app's 568 x 320 design size, for fixtures
// that need the app's screen size but no pixels.
inline cocos2d::Director* resetDirectorToDesignSize() {
    auto* director = cocos2d::Director::getInstance();
    director->reset();
    director->setWinSize(cocos2d::Size(568, 320));
    return director;
}

// The director, its offscreen view and the running scene of a fixture. startStage resets the
// director onto a new view of the frame (in pixels) with the design size and policy given, content
// scale 2.4 (iPad pictures at their point size), a fixed step of 1/60 s and a fresh running scene.
// A view that cannot be made fails the test: fixtures call it inside ASSERT_NO_FATAL_FAILURE.
struct OffscreenStage {
    void startStage(const char* name, const cocos2d::Size& frame, const cocos2d::Size& design,
                    cocos2d::ResolutionPolicy policy) {
        director = cocos2d::Director::getInstance();
        director->reset();
        view = cocos2d::GLViewOffscreen::create(name, frame);
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(design.width, design.height, policy);
        director->setOpenGLView(view);
        director->setContentScaleFactor(2.4f);
        director->setFixedDeltaTime(1.0f / 60.0f);
        scene = cocos2d::Scene::create();
        director->runWithScene(scene);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director->mainLoop();
    }

    cocos2d::Director* director = nullptr;
    cocos2d::GLViewOffscreen* view = nullptr;
    cocos2d::Scene* scene = nullptr;
};

}  // namespace curiola::test
