#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d.h"

// A running scene on a GL-free view: frame 1136 x 640 pixels showing a 568 x 320 design area
// (two pixels per point), so every listener runs as it would in the app.
class RunningSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = cocos2d::Director::getInstance();
        director->reset();
        view = cocos2d::GLViewNull::create(1136, 640);
        view->setDesignResolutionSize(568, 320, cocos2d::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        director->setFixedDeltaTime(1.0f / 60.0f);
        scene = cocos2d::Scene::create();
        director->runWithScene(scene);
        director->mainLoop();
        ASSERT_TRUE(scene->isRunning());
        dispatcher = director->getEventDispatcher();
    }
    void TearDown() override { director->reset(); }

    // A plain node added to `parent` (the scene when null).
    cocos2d::Node* addNode(cocos2d::Node* parent = nullptr, int z = 0) {
        auto* node = cocos2d::Node::create();
        (parent ? parent : scene)->addChild(node, z);
        return node;
    }

    cocos2d::Director* director = nullptr;
    cocos2d::GLViewNull* view = nullptr;
    cocos2d::Scene* scene = nullptr;
    cocos2d::EventDispatcher* dispatcher = nullptr;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        cocos2d::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { cocos2d::setLogSink(nullptr); }
    std::vector<std::string> lines;
};
