// Rush lanes starts at a pace a young child can follow: nothing comes before the child's first tap
// (as the hand asks), and the first car that then comes into sight at the top of the window takes at
// least two seconds to come down to the elephant. Later the cars come faster.
// A car scores only once it has gone by the elephant without hitting it.

#include <cmath>
#include <cstdio>
#include <map>

#include "OneHarnessPerProcess.h"
#include "RunnerPlay.h"
#include "base/Director.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

// The seconds from a car's front coming into the window at the top to its reaching the elephant's
// head, for the next car that comes into sight; -1 when none comes within `seconds`.
float carComesDown(GameSession& s, float seconds) {
    cocos2d::Node* runner = s.find("runner");
    const float top = cocos2d::Director::getInstance()->getVisibleOrigin().y +
                      cocos2d::Director::getInstance()->getVisibleSize().height;
    auto cars = [&] {
        std::vector<cocos2d::Node*> found;
        for (int i = 1;; ++i) {
            cocos2d::Node* car = s.find("hurdle_" + std::to_string(i));
            if (!car) return found;
            found.push_back(car);
        }
    };
    std::vector<float> fronts;
    for (cocos2d::Node* car : cars()) fronts.push_back(screenBox(car).getMinY());
    constexpr float frame = 1.0f / 60.0f;
    cocos2d::Node* coming = nullptr;
    for (float t = 0; t < seconds && !coming; t += frame) {
        s.wait(frame);
        const std::vector<cocos2d::Node*> now = cars();
        for (size_t i = 0; i < now.size() && !coming; ++i) {
            const float front = screenBox(now[i]).getMinY();
            if (fronts[i] >= top && front < top) coming = now[i];
            fronts[i] = front;
        }
    }
    if (!coming) return -1;
    float t = 0;
    for (; t < 10.0f && screenBox(coming).getMinY() > screenBox(runner).getMaxY(); t += frame) s.wait(frame);
    return t;
}

TEST(RushLanesPace, TheFirstCarsLeaveAChildTimeAndLaterOnesComeFaster) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(5);
    GameSession s(nodeLink(kRushLanes));
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("runner"), nullptr);
    ASSERT_EQ(tapAsTheHandAsks(s), 1) << "no hand asks for the first tap";
    const float first = carComesDown(s, 5.0f);
    ASSERT_GT(first, 0) << "no car comes down";
    EXPECT_GE(first, 2.0f) << "the first car comes down to the elephant too quickly for a young child";
    playRunner(s, runnerRule(kRushLanes), 120.0f);  // dodging, for two minutes
    ASSERT_EQ(s.find("replayButton"), nullptr) << "the row wants the game still on after two minutes";
    const float later = carComesDown(s, 5.0f);
    ASSERT_GT(later, 0) << "no car comes down after two minutes";
    EXPECT_LT(later, 0.8f * first) << "the cars come faster as the game goes on";
}

// The elephant is left in its lane: each car down that lane hits it and scores nothing; each car down
// the other lane goes by and scores its 2 as it leaves the window. A turn that sends a bonus instead
// scores its 2 as the bonus sets off. The elephant is left in the lane the bonuses do not come down
// (a tap takes it there first): none is caught.
TEST(RushLanesScore, ACarScoresOnlyWhenItGoesByWithoutHittingTheElephant) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(5);
    GameSession s(nodeLink(kRushLanes));
    ASSERT_TRUE(s.started());
    cocos2d::Node* runner = s.waitForNode("runner");
    ASSERT_NE(runner, nullptr);
    const float halfLane = 0.1f * cocos2d::Director::getInstance()->getVisibleSize().width;
    std::vector<cocos2d::Node*> bonuses;
    for (const char* name : {"bonusType1", "bonusType2"}) {
        bonuses.push_back(s.find(name));
        ASSERT_NE(bonuses.back(), nullptr) << name;
    }
    if (std::fabs(GameSession::centreOf(bonuses[0]).x - GameSession::centreOf(runner).x) < halfLane) {
        ASSERT_TRUE(tapAnywhere(s));
        s.skipWaiting(0.5f);
    }
    const float lane = GameSession::centreOf(runner).x;
    for (cocos2d::Node* bonus : bonuses)
        ASSERT_GT(std::fabs(GameSession::centreOf(bonus).x - lane), halfLane) << "a bonus comes down the elephant's lane";
    std::map<cocos2d::Node*, float> was;  // each car's and bonus's height at the last look
    const float bonusStart = GameSession::centreOf(bonuses[0]).y;
    const int hearts = heartsShowing(s, 7);
    int hitting = 0, goneBy = 0, bonusTurns = 0;
    for (float t = 0; t < 60.0f && hitting < 3; t += 0.1f) {
        s.skipWaiting(0.1f);
        for (int i = 1; cocos2d::Node* car = s.find("hurdle_" + std::to_string(i)); ++i) {
            const cocos2d::Vec2 at = GameSession::centreOf(car);
            if (was.count(car) && at.y > was[car] + 100) {  // back at its start: its pass is over
                if (std::fabs(at.x - lane) < halfLane)
                    ++hitting;
                else
                    ++goneBy;
            }
            was[car] = at.y;
        }
        for (cocos2d::Node* bonus : bonuses) {
            const float y = GameSession::centreOf(bonus).y;
            if (was.count(bonus) && was[bonus] > bonusStart - 0.5f && y <= bonusStart - 0.5f) ++bonusTurns;
            was[bonus] = y;
        }
    }
    ASSERT_EQ(hitting, 3) << "three cars come down the elephant's lane";
    EXPECT_EQ(heartsShowing(s, 7), hearts - hitting) << "each car down the elephant's lane hits it";
    char shown[8];
    std::snprintf(shown, sizeof shown, "%06d", 2 * (goneBy + bonusTurns));
    EXPECT_EQ(boardShows(s, "RushLanesScoreboard"), shown)
        << goneBy << " cars went by, " << bonusTurns << " bonuses came, and " << hitting << " cars hit the elephant";
}

}  // namespace

}  // namespace curiola::games
