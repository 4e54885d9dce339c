// A second tap while the runner is still jumping, changing lane or striking does nothing and scores
// nothing; the first one scores the runner's points for a tap. One row per runner.

#include "OneHarnessPerProcess.h"
#include "RunnerPlay.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

struct SecondTap {
    const char* key;
    const char* board;   // "" for none
    const char* mover;   // the node the tap moves
    int pointsPerTap;
    float busy;          // seconds the first tap's move lasts
};

std::ostream& operator<<(std::ostream& os, const SecondTap& c) { return os << c.key; }

class RunnerSecondTap : public ::testing::TestWithParam<SecondTap> {};

TEST_P(RunnerSecondTap, DoesNothingWhileTheFirstTapsMoveLasts) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const SecondTap& c = GetParam();
    QvApp::Common::Utilities::setRandomSeed(5);
    GameSession s(nodeLink(c.key), 456, 256);
    ASSERT_TRUE(s.started());
    cocos2d::Node* mover = s.waitForNode(c.mover);
    ASSERT_NE(mover, nullptr);
    s.skipWaiting(2.1f);  // the board shows the score; nothing has come yet
    const cocos2d::Vec2 rest = GameSession::centreOf(mover);
    ASSERT_TRUE(tapAnywhere(s));
    s.wait(0.15f);
    const cocos2d::Vec2 moving = GameSession::centreOf(mover);
    EXPECT_NE(moving, rest) << "the first tap moves it";
    ASSERT_TRUE(tapAnywhere(s));
    s.wait(c.busy);
    if (*c.board) {
        EXPECT_EQ(boardShows(s, c.board), std::string(5, '0') + std::to_string(c.pointsPerTap)) << "one tap's points only";
    }
    if (std::string(c.key) == kRushLanes) {
        EXPECT_GT(GameSession::centreOf(mover).x, rest.x + 20) << "it ends in the other lane, not back in its own";
    } else if (std::string(c.key) == kHelicopter) {
        EXPECT_GT(GameSession::centreOf(mover).y, rest.y + 20) << "it ends in the upper lane, not back in its own";
    } else {
        EXPECT_NEAR(GameSession::centreOf(mover).y, rest.y, 1.0f) << "back where it was, no second move";
    }
}

const SecondTap kSecondTaps[] = {
    {kGrassHopper, "GrassHopperScoreboard", "runner", 3, 1.3f},
    {kRunnerFox, "RunnerFoxScoreboard", "runner", 3, 0.8f},
    {kHurdleJump, "HurdleJumpScoreboard", "runner", 3, 0.8f},
    {kRushLanes, "", "runner", 0, 0.5f},
    {kHelicopter, "", "helicopter", 0, 0.5f},
};

INSTANTIATE_TEST_SUITE_P(Runners, RunnerSecondTap, ::testing::ValuesIn(kSecondTaps),
                         [](const ::testing::TestParamInfo<SecondTap>& info) { return std::string(info.param.key).substr(9); });

}  // namespace

}  // namespace curiola::games
