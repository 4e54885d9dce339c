// The fruit catching quizzes played through the whole program: the hanging fruits, each hanging
// from the branch, fetched one by one by the girl, with a tap during a running catch dropped, and
// ten falling fruits caught by the girl a finger leads; what counts as a catch in the raining fruits.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../ScreenPixels.h"

#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "TapCatchRows.h"
#include "TapCatchSteps.h"
#include "WhatShows.h"
#include "games/tapcatch/HangingFruitsQuiz.h"
#include "games/tapcatch/RainingFruitsQuiz.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "controls/div.h"

namespace curiola::games {

namespace {

const char* const kFamily = "tapcatch";
// Stars come from the play's time on the wall clock, which a headless run on a loaded machine
// cannot promise: the rows ask for at least one.
constexpr int kLeastStars = 1;

// The orchard's sky: pale blue, bluest of all its channels.
bool isSky(const cocos2d::Color4B& c) { return c.b > 225 && c.b > c.r + 15 && c.g > 190; }

// Every fruit hangs from something: the points just above its picture, up its middle, show its stalk
// or the branch, never the sky.
void everyFruitHangsFromSomething(GameSession& s, const std::vector<cocos2d::Node*>& fruits) {
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, kFamily, "HangingFruitsQuiz_hanging"));
    int skyPixels = 0;
    for (int y = 0; y < frame.height(); y += 8)
        for (int x = 0; x < frame.width(); x += 8) skyPixels += isSky(frame.at(x, y));
    ASSERT_GT(skyPixels * 64, frame.width() * frame.height() / 10) << "the orchard shows its sky";
    for (size_t i = 0; i < fruits.size(); ++i) {
        const cocos2d::Rect box = screenBox(fruits[i]);
        int sky = 0;
        for (float up = 1; up <= 8; up += 1) {
            const cocos2d::Vec2 p = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMidX(), box.getMaxY() + up));
            sky += isSky(frame.at(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
        }
        EXPECT_EQ(sky, 0) << "fruit " << i << " at (" << box.getMidX() << ", " << box.getMidY() << ") hangs from nothing ("
                          << sky << " of the 8 points above it are sky)";
    }
}

// Taps every fruit in turn, each after the girl has brought the last one in; a second tap made
// while she is on her way counts for nothing.
void pickEveryHangingFruit(GameSession& s) {
    ASSERT_NE(s.waitForNode("hangingFruit"), nullptr);
    auto* quiz = dynamic_cast<QvApp::Quiz::HangingFruitsQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const auto fruits = s.findAll("hangingFruit");
    ASSERT_EQ(static_cast<int>(fruits.size()), quiz->getFruitCount());
    ASSERT_GE(fruits.size(), 3u);
    ASSERT_LE(fruits.size(), 4u);
    everyFruitHangsFromSomething(s, fruits);
    for (size_t i = 0; i < fruits.size(); ++i) {
        s.tapNode(fruits[i]);
        s.step(2);
        if (i == 0) {
            s.tapNode(fruits[1]);  // dropped: the first catch is running
            s.step(2);
            EXPECT_EQ(quiz->getCorrectAttempts(), 0);
        }
        if (i + 1 < fruits.size()) s.skipWaiting(1.5f);
    }
    expectEveryAnswerStored(s, "HangingFruitsQuiz", static_cast<int>(fruits.size()));
}

// The finger goes down on the girl and stays there: she follows it under the lowest falling fruit,
// a few points a frame, until ten fruits are caught.
void catchTenFallingFruits(GameSession& s) {
    auto* girl = s.waitForNode("catchingGirl");
    ASSERT_NE(girl, nullptr);
    auto* quiz = dynamic_cast<QvApp::Quiz::RainingFruitsQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    cocos2d::Vec2 finger = GameSession::centreOf(girl);
    ASSERT_TRUE(s.press(finger, girl));
    for (int frame = 0; frame < 60 * 90 && quiz->getCaughtCount() < quiz->getCatchTarget(); ++frame) {
        cocos2d::Node* lowest = nullptr;
        for (auto* fruit : s.findAll("fruit")) {
            if (fruit->getOpacity() == 255 && (!lowest || fruit->getPositionY() < lowest->getPositionY())) lowest = fruit;
        }
        if (lowest) {
            const float want = GameSession::centreOf(lowest).x - 10;
            const float dx = std::max(-6.0f, std::min(6.0f, want - finger.x));
            finger.x += dx;
        }
        if (frame == 60 * 10) s.screenshot(kFamily, "RainingFruitsQuiz_catching");
        s.moveTo(finger);  // one frame
    }
    s.lift();
    EXPECT_EQ(quiz->getCaughtCount(), 10);
}

}  // namespace

// Only catches count: tapping every fruit (each a framework answer) does not end the round, and a
// fruit that meets the catcher and the ground in one tick is one catch, not also a ground hit.
TEST(RainingFruitsQuizRules, TapsDoNotEndTheRoundAndACatchIsNotAlsoAGroundHit) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("RainingFruitsQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "RainingFruitsQuiz"; }, 5.0f));
    auto* quiz = dynamic_cast<QvApp::Quiz::RainingFruitsQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    s.wait(0.5f);
    auto inSight = [&s](cocos2d::Node* fruit) { return s.unreachable(fruit, GameSession::centreOf(fruit)).empty(); };
    ASSERT_TRUE(s.waitUntil([&] {
        for (auto* fruit : s.findAll("fruit"))
            if (inSight(fruit)) return true;
        return false;
    })) << "a fruit comes in sight";
    int tapped = 0;
    for (auto* fruit : s.findAll("fruit")) {
        if (!inSight(fruit)) continue;  // not in sight yet
        s.tapNode(fruit);
        s.step();
        ++tapped;
    }
    EXPECT_GE(tapped, 1) << "fruits in sight to tap";
    s.wait(1.0f);
    EXPECT_EQ(s.currentQuizName(), "RainingFruitsQuiz") << "tapped fruits do not end the round";
    EXPECT_FALSE(s.storedScore("RainingFruitsQuiz").has_value());

    const size_t fruits = s.findAll("fruit").size();
    auto* fruit = s.findAll("fruit").front();
    const cocos2d::Rect catcher = quiz->getCatcher()->getBoundingBox();
    const cocos2d::Rect ground = quiz->getGround()->getBoundingBox();
    fruit->setPosition(quiz->getCatcher()->getPosition());
    ASSERT_TRUE(fruit->getBoundingBox().intersectsRect(catcher));
    ASSERT_TRUE(fruit->getBoundingBox().intersectsRect(ground)) << "the fixture touches both";
    const int before = quiz->getCaughtCount();
    quiz->checkCatches();
    EXPECT_EQ(quiz->getCaughtCount(), before + 1);
    EXPECT_EQ(s.findAll("fruit").size(), fruits) << "one fruit left, one copy put back at the top";
}

// Picking and counting: each fruit picked leaves its number, counted 1, 2, 3 ... in picking order,
// where it hung, in sight as the count is spoken.
TEST(HangingFruitsQuizRoads, CountingShowsEachNumberWhereItsFruitHung) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(openWithOnlySet(s, "HangingFruitsQuiz", "fruit_count"));
    ASSERT_NE(s.waitForNode("hangingFruit"), nullptr);
    const auto fruits = s.findAll("hangingFruit");
    ASSERT_GE(fruits.size(), 3u);
    for (size_t i = fruits.size(); i-- > 0;) {  // right to left: the count follows the picking, not the row
        const cocos2d::Rect place = screenBox(fruits[i]);
        ASSERT_TRUE(s.tapNode(fruits[i]));
        s.wait(0.3f);
        const int n = static_cast<int>(fruits.size() - i);
        EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(n)));
        tapcatch::expectCountShownAt(s, n, place, kFamily, "HangingFruitsQuiz_count_" + std::to_string(n));
        if (i > 0) s.skipWaiting(1.5f);
    }
}

std::vector<QuizPlay> hangingFruitsRainingFruitsRows() {
    return {QuizPlay("HangingFruitsQuiz", kFamily, pickEveryHangingFruit, kLeastStars),
            QuizPlay("RainingFruitsQuiz", kFamily, catchTenFallingFruits, kLeastStars)};
}

}  // namespace curiola::games
