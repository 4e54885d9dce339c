// The sea wonder quiz played as a child plays it: the whales drift while the child looks, and each
// is tapped where it swims at that moment, a little while after the last one, until the round ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "../ScreenPixels.h"
#include "OneHarnessPerProcess.h"
#include "TapCatchPlay.h"
#include "TapCatchSteps.h"
#include "WhatShows.h"
#include "base/Director.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "utils/Utilities.h"

namespace curiola::games::tapcatch {
namespace {

TEST(SeaWonderQuizPlay, EndsWhenEveryDriftingWhaleIsTappedWhereItSwims) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("SeaWonderQuiz"));
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("seaAnimal"), nullptr);
    // The whales drift for a while before the child starts tapping (large steps: the drift is per
    // frame, so they travel less far, but they move away from where they started all the same).
    s.skipWaiting(12.0f);
    const auto whales = s.findAll("seaAnimal");
    ASSERT_EQ(whales.size(), 3u);
    int tapped = 0;
    for (int attempt = 0; attempt < 60 && tapped < 3; ++attempt) {
        cocos2d::Node* next = nullptr;
        cocos2d::Vec2 p;
        for (cocos2d::Node* whale : whales)
            if (isPending(s, whale) && clearPointOn(s, whale, &p)) {
                next = whale;
                break;
            }
        if (!next) {
            s.skipWaiting(0.5f);  // a whale out of sight comes back in
            continue;
        }
        s.tapAt(p);
        ++tapped;
        s.skipWaiting(2.0f);  // it says its name, swims home and sinks
    }
    EXPECT_EQ(tapped, 3) << "every whale could be reached on the screen";
    EXPECT_TRUE(s.waitForStoredScore("SeaWonderQuiz", 1, 10.0f)) << "the round ended after the last whale";
}

// On screen a whale drifts one motion step a frame, whatever else the program runs: a second call of
// the frame's work, or a frame loop ticking twice, shows as whales swimming two or more steps a frame.
TEST(SeaWonderQuizPlay, WhalesDriftOneStepEachFrame) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("SeaWonderQuiz"));
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("seaAnimal"), nullptr);
    const auto whales = s.findAll("seaAnimal");
    ASSERT_EQ(whales.size(), 3u);
    constexpr int kFrames = 60;
    std::vector<float> x0;
    for (cocos2d::Node* whale : whales) x0.push_back(screenBox(whale).getMidX());
    std::vector<int> wraps(whales.size(), 0);
    std::vector<float> last = x0;
    for (int f = 0; f < kFrames; ++f) {
        s.step(1);
        for (size_t i = 0; i < whales.size(); ++i) {
            const float x = screenBox(whales[i]).getMidX();
            if (x < last[i]) ++wraps[i];  // left the right edge, came back at the left
            last[i] = x;
        }
    }
    for (size_t i = 0; i < whales.size(); ++i) {
        SCOPED_TRACE(i);
        if (wraps[i]) continue;
        auto* whale = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(whales[i]);
        ASSERT_NE(whale, nullptr);
        const double step = whale->getMotionSpeed(0);
        EXPECT_GT(step, 0.0);
        EXPECT_NEAR(last[i] - x0[i], kFrames * step, 0.01 * kFrames) << "a step a frame";
    }
}

// ---- the ways a child taps the animals

const char* const kFamily = "tapcatch";
using cocos2d::Node;
using cocos2d::Rect;
using cocos2d::Vec2;

Rect window() {
    auto* director = cocos2d::Director::getInstance();
    return Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

std::vector<Node*> pendingAnimals(GameSession& s) {
    std::vector<Node*> pending;
    for (Node* animal : s.findAll("seaAnimal"))
        if (isPending(s, animal)) pending.push_back(animal);
    return pending;
}

// Taps the first pending animal (other than `except`) that shows a free point; the animal, or null.
Node* tapAPendingAnimal(GameSession& s, Node* except = nullptr) {
    for (Node* animal : pendingAnimals(s)) {
        Vec2 p;
        if (animal != except && clearPointOn(s, animal, &p)) {
            s.tapAt(p, animal);
            return animal;
        }
    }
    return nullptr;
}

// Lets the animals drift (time jumps) until `found` picks one: that one, or null when none came.
Node* driftUntil(GameSession& s, const std::function<Node*()>& found) {
    Node* animal = nullptr;
    s.skipWaitingUntil([&] { return (animal = found()) != nullptr; }, 400.0f);
    return animal;
}

// A pending animal partly out of the window across its left (or right) edge, with at least a third
// of it inside and a free point there.
Node* animalAcrossTheEdge(GameSession& s, bool left) {
    const Rect w = window();
    for (Node* animal : pendingAnimals(s)) {
        const Rect box = screenBox(animal);
        const float edge = left ? w.getMinX() : w.getMaxX();
        const float inside = left ? box.getMaxX() - edge : edge - box.getMinX();
        Vec2 p;
        if (box.getMinX() < edge && box.getMaxX() > edge && inside > box.size.width / 3 && clearPointOn(s, animal, &p))
            return animal;
    }
    return nullptr;
}

// Two pending animals drawn one over the other, the front one's middle over the back one.
std::pair<Node*, Node*> overlappingAnimals(GameSession& s) {
    const auto pending = pendingAnimals(s);
    for (Node* front : pending)
        for (Node* back : pending) {
            if (front == back || front->getLocalZOrder() != back->getLocalZOrder() ||
                front->getOrderOfArrival() < back->getOrderOfArrival())
                continue;
            const Rect f = screenBox(front), b = screenBox(back);
            if (window().containsPoint(Vec2(f.getMinX(), f.getMinY())) &&
                window().containsPoint(Vec2(f.getMaxX(), f.getMaxY())) &&
                b.containsPoint(Vec2(f.getMidX(), f.getMidY())))
                return {front, back};
        }
    return {nullptr, nullptr};
}

// A point where `front` itself shows (its picture, not its clear margin) inside the box of `back`:
// the screen there changes when `front` is taken away.
bool pointShowingOver(GameSession& s, Node* front, Node* back, Vec2* point) {
    ScreenPixels with, without;
    if (!with.capture(s, kFamily, "SeaWonderQuiz_overlap")) return false;
    front->setVisible(false);
    const bool taken = without.capture(s, kFamily, "SeaWonderQuiz_overlap_without");
    front->setVisible(true);
    if (!taken) return false;
    const Rect box = screenBox(front), under = screenBox(back);
    for (float fy : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f})
        for (float fx : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f}) {
            const Vec2 p(box.getMinX() + fx * box.size.width, box.getMinY() + fy * box.size.height);
            const Vec2 px = ScreenPixels::pixelOf(p);
            const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
            if (under.containsPoint(p) && ScreenPixels::distance(with.at(x, y), without.at(x, y)) > 30) {
                *point = p;
                return true;
            }
        }
    return false;
}

// Taps the animal at a point where it shows, free of the others; false when there is none.
bool tapWhereItShows(GameSession& s, Node* animal) {
    Vec2 p;
    if (!animal || !clearPointOn(s, animal, &p)) return false;
    return s.tapAt(p, animal);
}

// ---- the cases: each taps as a child does and answers the animals it tapped

// A child taps the animals one after the other, without waiting for each to reach the rock.
std::vector<Node*> tapTheNextRightAfterAnother(GameSession& s) {
    Node* first = tapAPendingAnimal(s);
    s.wait(0.2f);
    Node* second = tapAPendingAnimal(s, first);
    return {first, second};
}

// A tap on the animal that is on its way home does not count again, right or wrong.
std::vector<Node*> tapTheSameAgainOnItsWayHome(GameSession& s) {
    Node* animal = tapAPendingAnimal(s);
    s.wait(0.3f);
    EXPECT_TRUE(tapWhereItShows(s, animal)) << "the animal on its way home does not show";
    return {animal};
}

// An animal that drifted out at the right comes back in at the left, and is tapped there.
std::vector<Node*> tapOneComingBackInAtTheLeft(GameSession& s) {
    Node* animal = driftUntil(s, [&] { return animalAcrossTheEdge(s, true); });
    if (animal) {
        EXPECT_TRUE(tapWhereItShows(s, animal));
    }
    return {animal};
}

std::vector<Node*> tapOneLeavingAtTheRight(GameSession& s) {
    Node* animal = driftUntil(s, [&] { return animalAcrossTheEdge(s, false); });
    if (animal) {
        EXPECT_TRUE(tapWhereItShows(s, animal));
    }
    return {animal};
}

// One drifts over another: the tap on the front one, where it shows over the other, is for it alone.
std::vector<Node*> tapTheFrontOneOfTwo(GameSession& s) {
    std::pair<Node*, Node*> two;
    Node* front = driftUntil(s, [&] { return (two = overlappingAnimals(s)).first; });
    if (!front) return {nullptr};
    Vec2 p;
    if (pointShowingOver(s, front, two.second, &p))
        s.tapAt(p, front);
    else
        ADD_FAILURE() << "the front animal shows nowhere over the other";
    return {front};
}

struct SeaTap {
    const char* name;
    std::function<std::vector<Node*>(GameSession&)> play;
};

std::ostream& operator<<(std::ostream& os, const SeaTap& row) { return os << row.name; }

const SeaTap kSeaTaps[] = {
    {"TheNextAnimalRightAfterAnother", tapTheNextRightAfterAnother},
    {"TheSameAnimalAgainOnItsWayHome", tapTheSameAgainOnItsWayHome},
    {"AnAnimalComingBackInAtTheLeftEdge", tapOneComingBackInAtTheLeft},
    {"AnAnimalLeavingAtTheRightEdge", tapOneLeavingAtTheRight},
    {"TheFrontOneOfTwoOverlapping", tapTheFrontOneOfTwo},
};

class SeaWonderQuizTaps : public ::testing::TestWithParam<SeaTap> {};

// Every animal tapped swims to the home rock and sinks behind it, and stays there out of sight; every
// animal not tapped swims on and is still to be tapped; the round then ends on three right answers
// and no wrong one.
TEST_P(SeaWonderQuizTaps, EachAnimalTappedGoesHomeAndNoOtherDoes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    // The animals' pace is drawn at random: the same drift on every run.
    QvApp::Common::Utilities::setRandomSeed(3);
    GameSession s(quizLink("SeaWonderQuiz"));
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("seaAnimal"), nullptr);
    s.wait(0.6f);
    const auto animals = s.findAll("seaAnimal");
    ASSERT_EQ(animals.size(), 3u);
    const std::vector<Node*> tapped = GetParam().play(s);
    for (Node* animal : tapped) ASSERT_NE(animal, nullptr) << "the child found no animal to tap";
    if (::testing::Test::HasFailure()) return;

    s.wait(0.8f);  // it says its name and swims to the rock, and sinks behind it
    for (Node* animal : tapped) {
        const WhatShows shows = whatShows(s, animal, kFamily, std::string("SeaWonderQuiz_sinking_") + GetParam().name);
        ASSERT_TRUE(shows.captured);
        const Rect box = screenBox(animal);
        const float point = ScreenPixels::pixelsPerPoint();
        EXPECT_LT(shows.pixels, box.size.width * box.size.height * point * point / 50)
            << "it sinks in front of the rock";
    }
    s.skipWaiting(1.2f);
    std::vector<Rect> before;
    for (Node* animal : animals) before.push_back(screenBox(animal));
    s.wait(1.0f);
    for (size_t i = 0; i < animals.size(); ++i) {
        Node* animal = animals[i];
        const bool wasTapped = std::find(tapped.begin(), tapped.end(), animal) != tapped.end();
        const Rect now = screenBox(animal);
        // By its middle: the animals sway, which turns their boxes about it.
        const bool moved =
            Vec2(now.getMidX(), now.getMidY()).distance(Vec2(before[i].getMidX(), before[i].getMidY())) > 1.0f;
        SCOPED_TRACE(testing::Message() << "animal " << i << (wasTapped ? " (tapped)" : " (not tapped)"));
        if (wasTapped) {
            EXPECT_FALSE(isPending(s, animal)) << "it was not taken";
            EXPECT_FALSE(moved) << "it swims on";
            const WhatShows shows = whatShows(s, animal, kFamily, std::string("SeaWonderQuiz_") + GetParam().name);
            ASSERT_TRUE(shows.captured);
            EXPECT_EQ(shows.pixels, 0) << "it shows after it went home";
        } else {
            EXPECT_TRUE(isPending(s, animal)) << "it went home untapped";
            EXPECT_TRUE(moved) << "it stopped swimming";
        }
    }
    ASSERT_TRUE(tapPendingAnswers(s, "seaAnimal", 0.3f));
    expectEveryAnswerStored(s, "SeaWonderQuiz", 3);
    EXPECT_EQ(s.storedScore("SeaWonderQuiz")->wrongAttempts, 0);
}

INSTANTIATE_TEST_SUITE_P(SeaWonderQuiz, SeaWonderQuizTaps, ::testing::ValuesIn(kSeaTaps),
                         [](const ::testing::TestParamInfo<SeaTap>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curiola::games::tapcatch
