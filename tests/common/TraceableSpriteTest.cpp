#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "controls/TraceableSprite.h"

using QvApp::Controls::TraceableSprite;

namespace {

class TraceableSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::Director::getInstance()->reset();
        sprite = new TraceableSprite();
        sprite->init();
        for (int i = 0; i <= 30; ++i) sprite->pathPoints.emplace_back(10.0f * i, 100.0f);  // a stroke left to right
        sprite->setallowedDeviation(12);
        sprite->setFrontWindow(14);
        sprite->setAllowedDeviationBuffer(15);
        listener = cocos2d::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            sprite->eventNames[2], [this](cocos2d::EventCustom*) { ++accepted; });
    }
    void TearDown() override {
        cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        sprite->release();
    }
    bool trace(float fromX, float toX, float y) {
        sprite->beginTrace(cocos2d::Vec2(fromX, y));
        float step = fromX < toX ? 5.0f : -5.0f;
        for (float x = fromX + step; step > 0 ? x <= toX : x >= toX; x += step) sprite->extendTrace(cocos2d::Vec2(x, y));
        return sprite->endTrace();
    }
    TraceableSprite* sprite = nullptr;
    cocos2d::EventListenerCustom* listener = nullptr;
    int accepted = 0;
};

TEST_F(TraceableSpriteTest, AcceptsATraceAlongThePathOnly) {
    EXPECT_FALSE(trace(0, 300, 110)) << "inactive: touches are ignored";
    sprite->setTestingActive();
    EXPECT_TRUE(trace(0, 300, 110));  // 10 points off, within 12 + 15
    EXPECT_EQ(accepted, 1);
    EXPECT_GT(sprite->getDTWCoefficient(), 0.0f);
    EXPECT_FALSE(trace(0, 300, 160)) << "too far from the stroke";
    EXPECT_FALSE(trace(0, 120, 100)) << "only part of the stroke";
    EXPECT_TRUE(trace(300, 0, 100)) << "direction is free without the point matcher";
    sprite->setPointMatcherActive();
    EXPECT_FALSE(trace(300, 0, 100)) << "the point matcher wants the stroke in order";
    EXPECT_TRUE(trace(0, 300, 100));
    EXPECT_EQ(accepted, 3);
}

// A filled character gives a dense path (cells 8 apart, rows snaking): many following points lie
// within reach of the last one reached, and a trace along the whole path must still be followed.
TEST_F(TraceableSpriteTest, ThePointMatcherFollowsATraceAlongADensePath) {
    sprite->pathPoints.clear();
    for (int row = 0; row < 12; ++row)
        for (int i = 0; i < 12; ++i) sprite->pathPoints.emplace_back(8.0f * (row % 2 ? 11 - i : i), 8.0f * row);
    sprite->setTestingActive();
    sprite->setPointMatcherActive();
    sprite->beginTrace(sprite->pathPoints.front());
    for (const auto& p : sprite->pathPoints) sprite->extendTrace(p);
    EXPECT_TRUE(sprite->endTrace());
    EXPECT_EQ(accepted, 1);
}

TEST_F(TraceableSpriteTest, TrainingKeepsTheTraceAsThePath) {
    sprite->setTrainingActive();
    EXPECT_FALSE(sprite->finishTraining()) << "asked before any stroke";
    EXPECT_TRUE(trace(0, 50, 20));
    EXPECT_TRUE(sprite->finishTraining());
    EXPECT_EQ(sprite->pathPoints.front(), cocos2d::Vec2(0, 20));
    EXPECT_EQ(sprite->pathPoints.size(), 11u);
    EXPECT_EQ(accepted, 0);
    EXPECT_FALSE(trace(0, 50, 60)) << "training ended: the sprite ignores touches";
}

}  // namespace
