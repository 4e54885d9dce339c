// The sea wonder quiz played as a child plays it: the whales drift while the child looks, and each
// is tapped where it swims at that moment, a little while after the last one, until the round ends.

#include <gtest/gtest.h>

#include "OneHarnessPerProcess.h"
#include "TapCatchPlay.h"
#include "framework/AttributeQuizBaseSprite.h"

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

}  // namespace
}  // namespace curiola::games::tapcatch
