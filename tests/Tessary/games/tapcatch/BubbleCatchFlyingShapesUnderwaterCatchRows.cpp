// The catching quizzes of the flying shapes, the underwater fisher and the bubbles played through
// the whole program, with a tap during a running catch dropped, and both roads of the underwater catch.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "TapCatchRows.h"
#include "TapCatchSteps.h"
#include "games/tapcatch/BubbleCatchQuiz.h"
#include "games/tapcatch/FlyingShapesQuiz.h"
#include "games/tapcatch/UnderwaterCatchQuiz.h"
#include "2d/Node.h"
#include "base/Director.h"

namespace curiola::games {

namespace {

const char* const kFamily = "tapcatch";
// Stars come from the play's time on the wall clock, which a headless run on a loaded machine
// cannot promise: the rows ask for at least one.
constexpr int kLeastStars = 1;

// Taps the first two objects at once (two catches run side by side), then the rest one by one.
void catchEveryFlyingObject(GameSession& s) {
    ASSERT_NE(s.waitForNode("flyingObject"), nullptr);
    auto* quiz = dynamic_cast<QvApp::Quiz::FlyingShapesQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    ASSERT_NE(quiz->getGirl(), nullptr);
    const cocos2d::Rect girl = screenBox(quiz->getGirl());
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    EXPECT_TRUE(girl.getMinY() >= o.y && girl.getMaxY() <= o.y + v.height)
        << "the girl (y " << girl.getMinY() << ".." << girl.getMaxY() << ") does not stand whole in the window";
    const auto objects = s.findAll("flyingObject");
    ASSERT_EQ(static_cast<int>(objects.size()), quiz->getObjectCount());
    ASSERT_GE(objects.size(), 5u);
    s.tapNode(objects[0]);
    s.step(2);
    s.tapNode(objects[1]);
    s.skipWaiting(1.3f);
    EXPECT_EQ(quiz->getCorrectAttempts(), 2) << "both catches ran";
    for (size_t i = 2; i < objects.size(); ++i) {
        s.tapNode(objects[i]);
        s.skipWaiting(1.3f);
    }
    expectEveryAnswerStored(s, "FlyingShapesQuiz", static_cast<int>(objects.size()));
}

// Taps the lowest object still in the water, one catch at a time, until the quiz is done: the
// objects of the row in normal mode, ten fish (each coming back after 2 s) in fish mode. In fish mode
// the first catch waits for a fish near the right edge, and the second for one just left of the
// boat, which a boat stood beside it would push out of the window.
void catchUnderwater(GameSession& s) {
    ASSERT_NE(s.waitForNode("underwaterObject"), nullptr);
    auto* quiz = dynamic_cast<QvApp::Quiz::UnderwaterCatchQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    ASSERT_NE(quiz->getFisher(), nullptr);
    const int shown = static_cast<int>(s.findAll("underwaterObject").size());
    EXPECT_EQ(shown, quiz->getCatchCount());
    cocos2d::Node* counter = nullptr;
    if (quiz->isFishMode()) {
        EXPECT_GE(shown, 4);
        EXPECT_LE(shown, 7);
        counter = s.find("fishCounter");
        ASSERT_NE(counter, nullptr);
    } else {
        EXPECT_GE(shown, 2);
        EXPECT_LE(shown, 4);
    }
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    // A fish that shows (not faded, drawn over the sea picture, not on the line) and can be tapped.
    auto catchable = [&](cocos2d::Node* node) {
        const bool overTheSea = !quiz->backgroundNode || node->getParent() != quiz->backgroundNode->getParent() ||
                                node->getLocalZOrder() > quiz->backgroundNode->getLocalZOrder();
        return node->getOpacity() >= 220 && overTheSea && node->getLocalZOrder() < 20000 &&
               s.unreachable(node, GameSession::centreOf(node)).empty();
    };
    const int wanted = quiz->isFishMode() ? 10 : shown;
    int taps = 0;
    for (int round = 0; round < 40 && taps < wanted; ++round) {
        // The fish swimming in sight (a caught one coming back shows again after 2 s) never
        // overlap: a tap meets one fish.
        const auto fish = s.findAll("underwaterObject");
        for (size_t i = 0; i < fish.size(); ++i)
            for (size_t j = i + 1; j < fish.size(); ++j)
                if (fish[i]->getOpacity() > 0 && fish[j]->getOpacity() > 0 && fish[i]->getLocalZOrder() < 20000 &&
                    fish[j]->getLocalZOrder() < 20000) {
                    EXPECT_FALSE(screenBox(fish[i]).intersectsRect(screenBox(fish[j])))
                        << GameSession::describe(fish[i]) << " and " << GameSession::describe(fish[j])
                        << " overlap after " << taps << " catches";
                }
        // A fish swims right across the window: its row passes clear of the counter bar, or it
        // swims under the bar.
        if (counter)
            for (cocos2d::Node* node : fish) {
                const cocos2d::Rect bar = screenBox(counter->getParent());
                const float y = GameSession::centreOf(node).y;
                if (node->getLocalZOrder() < 20000) {
                    EXPECT_FALSE(y >= bar.getMinY() && y <= bar.getMaxY())
                        << GameSession::describe(node) << " swims at the height of the counter bar, under it";
                }
            }
        const cocos2d::Rect boatBefore = screenBox(quiz->getFisher());
        std::function<bool(cocos2d::Node*)> wantedHere = [](cocos2d::Node*) { return true; };
        if (quiz->isFishMode() && taps == 0)
            wantedHere = [&](cocos2d::Node* n) { return GameSession::centreOf(n).x >= o.x + v.width - 60; };
        if (quiz->isFishMode() && taps == 1)
            wantedHere = [&](cocos2d::Node* n) {
                const float x = GameSession::centreOf(n).x;
                return x > o.x + v.width - 150 && x < boatBefore.getMidX();
            };
        cocos2d::Node* next = nullptr;
        s.skipWaitingUntil(
            [&] {
                for (auto* node : s.findAll("underwaterObject"))
                    if (catchable(node) && wantedHere(node)) return (next = node) != nullptr;
                return false;
            },
            taps < 2 && quiz->isFishMode() ? 120.0f : 0.5f);
        if (!next) continue;
        const cocos2d::Vec2 at = GameSession::centreOf(next);
        s.tapNode(next);
        ++taps;
        // The line hangs from the boat as it is drawn down to the object.
        cocos2d::Node* line = s.waitForNode("rodLine", 0.5f);
        EXPECT_NE(line, nullptr) << "no line cast for catch " << taps;
        if (line) {
            const cocos2d::Rect l = screenBox(line);
            const bool objectLeft = std::abs(at.x - l.getMinX()) <= std::abs(at.x - l.getMaxX());
            const cocos2d::Vec2 top(objectLeft ? l.getMaxX() : l.getMinX(), l.getMaxY());
            const cocos2d::Vec2 end(objectLeft ? l.getMinX() : l.getMaxX(), l.getMinY());
            const cocos2d::Rect boat = screenBox(quiz->getFisher());
            EXPECT_TRUE(top.x >= boat.getMinX() - 1 && top.x <= boat.getMaxX() + 1 && top.y >= boat.getMinY() - 1 &&
                        top.y <= boat.getMaxY() + 1)
                << "catch " << taps << ": the line hangs from (" << top.x << ", " << top.y << "), off the boat at ("
                << boat.getMinX() << ".." << boat.getMaxX() << ", " << boat.getMinY() << ".." << boat.getMaxY() << ")";
            EXPECT_TRUE(screenBox(next).containsPoint(end)) << "catch " << taps << ": the line ends off the object";
        }
        s.skipWaiting(1.1f);
        if (quiz->isFishMode() && taps < wanted) {
            EXPECT_EQ(quiz->getCaughtCount(), taps);
        }
        const cocos2d::Rect boat = screenBox(quiz->getFisher());
        EXPECT_TRUE(boat.getMinX() >= o.x - 1 && boat.getMaxX() <= o.x + v.width + 1)
            << "the boat leaves the window after " << taps << " catches";
    }
    EXPECT_EQ(taps, wanted);
    expectEveryAnswerStored(s, "UnderwaterCatchQuiz", wanted);
}

// Pops every bubble, each once the girl has caught the last one (a tap meanwhile is dropped); she
// never stands on the waving girl. The round ends five seconds after the last tap, while she walks
// away clear of the buttons.
void popEveryBubble(GameSession& s) {
    ASSERT_NE(s.waitForNode("catchBubble"), nullptr);
    auto* quiz = dynamic_cast<QvApp::Quiz::BubbleCatchQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    ASSERT_NE(quiz->getGirl(), nullptr);
    cocos2d::Node* waving = s.find("rws164_girl_waving_1");
    ASSERT_NE(waving, nullptr);
    const auto bubbles = s.findAll("catchBubble");
    ASSERT_EQ(static_cast<int>(bubbles.size()), quiz->getBubbleCount());
    for (size_t i = 0; i < bubbles.size(); ++i) {
        s.tapNode(bubbles[i]);
        s.step(2);
        if (i == 0) {
            s.tapNode(bubbles[1]);
            s.step(2);
            EXPECT_EQ(quiz->getCorrectAttempts(), 0) << "a tap during a catch is dropped";
        }
        // She walks (0.5 s), reaches up (0.5 s) and the object drops (0.5 s) into her raised hand.
        s.skipWaiting(1.6f);
        const cocos2d::Rect girl = screenBox(quiz->getGirl());
        const cocos2d::Vec2 landed = GameSession::centreOf(bubbles[i]);
        EXPECT_TRUE(girl.containsPoint(landed) && landed.y > girl.getMidY())
            << "object " << i + 1 << " lands at (" << landed.x << ", " << landed.y << "), beside the girl's raised hand (her box x "
            << girl.getMinX() << ".." << girl.getMaxX() << ", y " << girl.getMinY() << ".." << girl.getMaxY() << ")";
        const cocos2d::Rect other = screenBox(waving);
        EXPECT_FALSE(girl.intersectsRect(other))
            << "for object " << i + 1 << " the girl (x " << girl.getMinX() << ".." << girl.getMaxX()
            << ") stands on the waving girl (x " << other.getMinX() << ".." << other.getMaxX() << ")";
        if (i + 1 < bubbles.size()) s.skipWaiting(0.9f);
    }
    // She walks away while the second girl waves, and stays clear of every button the child sees.
    const auto shows = [](cocos2d::Node* node) {
        for (cocos2d::Node* n = node; n; n = n->getParent())
            if (!n->isVisible()) return false;
        return true;
    };
    for (int look = 0; look < 29; ++look) {
        s.skipWaiting(0.1f);
        const cocos2d::Rect girl = screenBox(quiz->getGirl());
        for (const char* id : {"homeButton", "nextButton", "hintButton"}) {
            cocos2d::Node* button = s.find(id);
            if (!button || !shows(button)) continue;
            EXPECT_FALSE(screenBox(button).intersectsRect(girl))
                << "after the last catch the girl (x " << girl.getMinX() << ".." << girl.getMaxX() << ", y " << girl.getMinY()
                << ".." << girl.getMaxY() << ") is drawn over the " << id;
        }
    }
    EXPECT_FALSE(s.storedScore("BubbleCatchQuiz").has_value()) << "not before five seconds";
    expectEveryAnswerStored(s, "BubbleCatchQuiz", static_cast<int>(bubbles.size()));
}

}  // namespace

// Both roads of the underwater catch: the row of objects, and ten fish that fill the bar.
void playUnderwaterRoad(const char* setId) {
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(openWithOnlySet(s, "UnderwaterCatchQuiz", setId));
    s.screenshot(kFamily, std::string("UnderwaterCatchQuiz_") + setId);
    catchUnderwater(s);
    ASSERT_TRUE(s.waitForStoredScore("UnderwaterCatchQuiz"));
    EXPECT_EQ(s.storedScore("UnderwaterCatchQuiz")->wrongAttempts, 0);
}

TEST(UnderwaterCatchQuizRoads, TheRowOfObjects) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    playUnderwaterRoad("rws134");
}

TEST(UnderwaterCatchQuizRoads, TenFishFillTheBar) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    playUnderwaterRoad("rws135");
}

// A child taps fast: a fish, then the sea where that fish's place comes round again while it is
// away. The sea there takes no catch (a fish that is not back yet is no fish a finger finds), and once
// the catches are over no fish is left above the waves.
TEST(UnderwaterCatchQuizRoads, QuickTapsLeaveNoFishInTheSky) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(openWithOnlySet(s, "UnderwaterCatchQuiz", "rws135"));
    ASSERT_NE(s.waitForNode("underwaterObject"), nullptr);
    auto* quiz = dynamic_cast<QvApp::Quiz::UnderwaterCatchQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(quiz->isFishMode());
    s.skipWaiting(1.0f);
    int tappedWhereOneComesBack = 0;
    for (int quick = 0; quick < 3; ++quick) {
        const auto before = s.findAll("underwaterObject");
        cocos2d::Node* fish = nullptr;
        for (cocos2d::Node* node : before)
            if (node->getOpacity() >= 220 && node->getLocalZOrder() < 20000 &&
                s.unreachable(node, GameSession::centreOf(node)).empty())
                fish = node;
        ASSERT_NE(fish, nullptr);
        ASSERT_TRUE(s.tapNode(fish));
        // Caught (about a second): the fish that comes back in its place swims meanwhile, unseen. Its
        // place is tapped while it is inside the window (it may start beyond the window's side).
        const cocos2d::Size window = cocos2d::Director::getInstance()->getVisibleSize();
        const cocos2d::Rect inside(8.0f, 8.0f, window.width - 16.0f, window.height - 16.0f);
        cocos2d::Node* back = nullptr;
        const bool swamIn = s.waitUntil(
            [&] {
                back = nullptr;
                for (cocos2d::Node* node : s.findAll("underwaterObject"))
                    if (std::find(before.begin(), before.end(), node) == before.end() &&
                        !(node->isVisible() && node->getOpacity() > 0) && inside.containsPoint(GameSession::centreOf(node)))
                        back = node;  // on its way back, not yet shown
                return back != nullptr;
            },
            6.0f);
        if (!swamIn) continue;  // this deal's returning fish swims in too late for a quick tap
        s.step(6);
        ASSERT_TRUE(s.tapAt(GameSession::centreOf(back))) << "the sea where a fish will come back takes a tap";
        ++tappedWhereOneComesBack;
        s.step(6);
    }
    EXPECT_GE(tappedWhereOneComesBack, 1) << "no returning fish came into the window to tap its place";
    s.skipWaiting(4.0f);
    const cocos2d::Rect boat = screenBox(quiz->getFisher());
    for (cocos2d::Node* node : s.findAll("underwaterObject")) {
        const bool shows = node->isVisible() && node->getOpacity() > 0;
        EXPECT_FALSE(shows && GameSession::centreOf(node).y > boat.getMidY())
            << GameSession::describe(node) << " stays in the sky above the waves after the catches";
    }
}

std::vector<QuizPlay> bubbleCatchFlyingShapesUnderwaterCatchRows() {
    return {QuizPlay("BubbleCatchQuiz", kFamily, popEveryBubble, kLeastStars),
            QuizPlay("FlyingShapesQuiz", kFamily, catchEveryFlyingObject, kLeastStars),
            QuizPlay("UnderwaterCatchQuiz", kFamily, catchUnderwater, kLeastStars)};
}

}  // namespace curiola::games
