// A second tap while the runner is still jumping, changing lane or striking does nothing and scores
// nothing; the first one scores the runner's points for a tap. One row per runner. And a jump that
// ends in a hit scores nothing, while the next, in time, scores its 3 once it has landed: one row per
// jumping runner.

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
    {kGrassHopper, "GrassHopperScoreboard", "runner", 3, 1.8f},
    {kRunnerFox, "RunnerFoxScoreboard", "runner", 3, 1.3f},
    {kHurdleJump, "HurdleJumpScoreboard", "runner", 3, 1.3f},
    {kRushLanes, "", "runner", 0, 0.5f},
    {kHelicopter, "", "helicopter", 0, 0.5f},
};

INSTANTIATE_TEST_SUITE_P(Runners, RunnerSecondTap, ::testing::ValuesIn(kSecondTaps),
                         [](const ::testing::TestParamInfo<SecondTap>& info) { return std::string(info.param.key).substr(9); });

struct HurtJump {
    const char* key;
    const char* board;
    int slots;
    float jump;  // seconds from take-off to landing
};

std::ostream& operator<<(std::ostream& os, const HurtJump& c) { return os << c.key; }

class RunnerHurtJump : public ::testing::TestWithParam<HurtJump> {};

// The child first taps as the hand asks: nothing has come yet, so that jump lands unhurt and scores
// 3. A jump tapped for a whole jump's time before the obstacle reaches the runner comes down onto it:
// a heart goes and the jump scores nothing. The next obstacle, tapped for in time, is cleared, and
// its jump scores 3 once the runner has landed. A tap as the one after reaches the runner, the heart
// going, starts a jump that scores nothing.
TEST_P(RunnerHurtJump, ScoresOnlyWhenItLandsUnhurt) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const HurtJump& c = GetParam();
    QvApp::Common::Utilities::setRandomSeed(5);
    GameSession s(nodeLink(c.key), 456, 256);
    ASSERT_TRUE(s.started());
    cocos2d::Node* runner = s.waitForNode("runner");
    ASSERT_NE(runner, nullptr);
    s.skipWaiting(2.1f);  // the board shows the score
    const float ground = GameSession::centreOf(runner).y;
    auto inTheAir = [&] { return GameSession::centreOf(s.find("runner")).y > ground + 1.0f; };
    RunnerPlayRule rule = runnerRule(c.key);
    rule.catchBonuses = false;
    const float inTime = rule.lead;
    const int hearts = heartsShowing(s, c.slots);
    ASSERT_EQ(tapAsTheHandAsks(s), 1) << "no hand asks for the first tap";
    ASSERT_TRUE(inTheAir()) << "the first tap: the runner did not jump";
    s.wait(c.jump + 0.6f);  // down again, and running on
    EXPECT_EQ(heartsShowing(s, c.slots), hearts) << "the first tap's jump";
    EXPECT_EQ(boardShows(s, c.board), "000003") << "the first tap's jump";
    const struct {
        const char* what;
        float lead;
        int heartsLost;
        const char* score;
    } jumps[] = {{"a jump that comes down onto its obstacle", c.jump, 1, "000003"},
                 {"the next jump, in time", inTime, 1, "000006"},
                 {"a jump that starts as its obstacle reaches the runner", 0, 2, "000006"}};
    for (const auto& jump : jumps) {
        rule.lead = jump.lead;
        if (jump.lead > 0) {
            playRunner(s, rule, 20.0f, inTheAir);
        } else {
            ASSERT_TRUE(waitWithoutTapping(s, rule, [&] { return heartsShowing(s, c.slots) == hearts - jump.heartsLost; }, 20.0f))
                << jump.what << ": no obstacle came";
            ASSERT_TRUE(tapAnywhere(s));
            s.step();
        }
        ASSERT_TRUE(inTheAir()) << jump.what << ": no obstacle came";
        s.wait(c.jump + 0.6f);  // down again, and running on
        EXPECT_EQ(heartsShowing(s, c.slots), hearts - jump.heartsLost) << jump.what;
        EXPECT_EQ(boardShows(s, c.board), jump.score) << jump.what;
    }
}

const HurtJump kHurtJumps[] = {
    {kGrassHopper, "GrassHopperScoreboard", 5, 1.2f},
    {kRunnerFox, "RunnerFoxScoreboard", 7, 0.7f},
    {kHurdleJump, "HurdleJumpScoreboard", 7, 0.7f},
};

INSTANTIATE_TEST_SUITE_P(Runners, RunnerHurtJump, ::testing::ValuesIn(kHurtJumps),
                         [](const ::testing::TestParamInfo<HurtJump>& info) { return std::string(info.param.key).substr(9); });

}  // namespace

}  // namespace curiola::games
