// The sea wonder quiz played as a child plays it: the whales drift while the child looks, and each
// is tapped where it swims at that moment, a little while after the last one, until the round ends.

#include <gtest/gtest.h>

#include "OneHarnessPerProcess.h"
#include "TapCatchPlay.h"

namespace curiola::games::tapcatch {
namespace {

TEST(SeaWonderQuizPlay, EndsWhenEveryDriftingWhaleIsTappedWhereItSwims) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("SeaWonderQuiz"));
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("seaAnimal"), nullptr);
    // The whales drift for a while before the child starts tapping.
    s.wait(12.0f);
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
            s.wait(0.5f);  // a whale out of sight comes back in
            continue;
        }
        s.tapAt(p);
        ++tapped;
        s.wait(2.0f);
    }
    EXPECT_EQ(tapped, 3) << "every whale could be reached on the screen";
    EXPECT_TRUE(s.waitForStoredScore("SeaWonderQuiz", 1, 10.0f)) << "the round ended after the last whale";
}

}  // namespace
}  // namespace curiola::games::tapcatch
