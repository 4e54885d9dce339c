// Rush lanes starts at a pace a young child can follow: a car that comes into sight at the top of
// the window takes at least two seconds to come down to the elephant. Later the cars come faster.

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
    const float first = carComesDown(s, 5.0f);
    ASSERT_GT(first, 0) << "no car comes down";
    EXPECT_GE(first, 2.0f) << "the first car comes down to the elephant too quickly for a young child";
    playRunner(s, runnerRule(kRushLanes), 120.0f);  // dodging, for two minutes
    ASSERT_EQ(s.find("replayButton"), nullptr) << "the row wants the game still on after two minutes";
    const float later = carComesDown(s, 5.0f);
    ASSERT_GT(later, 0) << "no car comes down after two minutes";
    EXPECT_LT(later, 0.8f * first) << "the cars come faster as the game goes on";
}

}  // namespace

}  // namespace curiola::games
