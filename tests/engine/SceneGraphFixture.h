#pragma once

// Shared fixture of the scene-graph, scheduler and director tests: a Director on a GL-free view with
// a 568x320 design size, a fixed 1/60 s step and a running scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d.h"

namespace curiola::test {

// Draws by queuing a custom command that appends its name to a shared list, so a test can read the
// order in which nodes were drawn.
class RecordingNode : public cocos2d::Node {
public:
    static RecordingNode* create(const std::string& name, std::vector<std::string>* drawn) {
        auto* node = new RecordingNode();
        node->setName(name);
        node->_drawn = drawn;
        node->autorelease();
        return node;
    }

    void draw(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags) override {
        _command.init(_globalZOrder, transform, flags);
        _command.func = [this] { _drawn->push_back(getName()); };
        renderer->addCommand(&_command);
    }

private:
    std::vector<std::string>* _drawn = nullptr;
    cocos2d::CustomCommand _command;
};

class SceneGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = cocos2d::Director::getInstance();
        director->reset();
        view = cocos2d::GLViewNull::create(568.0f, 320.0f);
        view->setDesignResolutionSize(568.0f, 320.0f, cocos2d::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        director->setFixedDeltaTime(1.0f / 60.0f);
        scene = cocos2d::Scene::create();
        director->runWithScene(scene);
        director->mainLoop();  // the scene enters; this first frame has dt 0
    }

    void TearDown() override { director->reset(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director->mainLoop();
    }

    static std::string join(const std::vector<std::string>& items) {
        std::string out;
        for (const auto& s : items) out += (out.empty() ? "" : " ") + s;
        return out;
    }

    cocos2d::Director* director = nullptr;
    cocos2d::GLViewNull* view = nullptr;
    cocos2d::Scene* scene = nullptr;
};

}  // namespace curiola::test
