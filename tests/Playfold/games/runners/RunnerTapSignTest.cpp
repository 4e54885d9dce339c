// A child who has never played a runner is shown what a tap does: a hand shows from the start, whole
// in the window and clear of the runner, the hearts, the board and the back button; a tap on the
// hand itself reaches the game and puts the hand away; left without a tap while something comes, the
// hand shows again, and the next tap puts it away again. Where a tap moves the runner into a lane,
// the hand never points into a lane with a car coming down it. Until that first tap nothing comes at
// the runner: no life is lost while the hand is still showing what a tap does. One row per runner,
// and the circus lion.

#include "OneHarnessPerProcess.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "Playfold/ActivityLives.h"
#include "RunnerPlay.h"
#include "base/Director.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

struct TapSignCase {
    const char* key;
    const char* mover;  // the node a tap moves
    const char* board;  // "" for none
    int heartSlots;
    const char* lives = "";  // the board of lives, where there are no hearts
    const char* lanes = "";  // the selector prefix of what comes down the lanes the hand points into
};

std::ostream& operator<<(std::ostream& os, const TapSignCase& c) { return os << c.key; }

class RunnerTapSign : public ::testing::TestWithParam<TapSignCase> {};

// The hand as a child sees it: null unless it and everything it stands on show.
cocos2d::Node* handShowing(GameSession& s) { return handShows(s) ? s.find("tapSign") : nullptr; }

// What the hand must leave in sight, one line each; "" when it does.
std::string handCovers(GameSession& s, const TapSignCase& c, cocos2d::Node* hand) {
    const cocos2d::Rect box = screenBox(hand);
    const cocos2d::Rect window(cocos2d::Director::getInstance()->getVisibleOrigin(),
                               cocos2d::Director::getInstance()->getVisibleSize());
    std::string covered;
    if (!window.containsPoint(box.origin) || !window.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY())))
        covered += "runs out of the window\n";
    std::vector<std::string> kept = {c.mover, "activityNavigationBack"};
    if (*c.board) kept.push_back(c.board);
    if (*c.lives) kept.push_back(c.lives);
    for (int i = 1; i <= c.heartSlots; ++i) kept.push_back("heartSet_" + std::to_string(i));
    for (const std::string& name : kept)
        if (cocos2d::Node* n = s.find(name); n && n->isVisible() && screenBox(n).intersectsRect(box))
            covered += "covers " + name + "\n";
    return covered;
}

// The car in sight that comes down the lane the hand points into and has not yet gone by the runner;
// "" when there is none.
std::string pointsIntoAPath(GameSession& s, const TapSignCase& c, cocos2d::Node* hand) {
    if (!*c.lanes || !hand) return "";
    const cocos2d::Rect box = screenBox(hand);
    const float top = cocos2d::Director::getInstance()->getVisibleOrigin().y + cocos2d::Director::getInstance()->getVisibleSize().height;
    const float runnerFeet = screenBox(s.find(c.mover)).getMinY();
    for (int i = 1; cocos2d::Node* car = s.find(c.lanes + std::to_string(i)); ++i) {
        const cocos2d::Rect carBox = screenBox(car);
        if (carBox.getMinX() < box.getMaxX() && carBox.getMaxX() > box.getMinX() && carBox.getMinY() < top && carBox.getMaxY() > runnerFeet)
            return std::string("the hand points into the lane of ") + c.lanes + std::to_string(i) + ", coming down it";
    }
    return "";
}

TEST_P(RunnerTapSign, ShowsUntilTheFirstTapAndAgainWhenTheChildWaits) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const TapSignCase& c = GetParam();
    QvApp::Common::Utilities::setRandomSeed(5);  // a draw where cars come down both lanes
    GameSession s(nodeLink(c.key));
    ASSERT_TRUE(s.started());
    cocos2d::Node* mover = s.waitForNode(c.mover);
    ASSERT_NE(mover, nullptr);
    s.skipWaiting(0.5f);
    const auto lives = [] { return QvApp::Playfold::livesLeftUnder(cocos2d::Director::getInstance()->getRunningScene()); };
    const int livesAtStart = lives();
    ASSERT_GT(livesAtStart, 0);
    cocos2d::Node* hand = handShowing(s);
    ASSERT_NE(hand, nullptr) << "the game starts with nothing to show what a tap does";
    EXPECT_EQ(handCovers(s, c, hand), "");
    s.screenshot("runners", std::string(c.key).substr(9) + "_tapSign");
    // Left alone for 10 s (cars come down both lanes once the game is on), the hand never invites a
    // move in front of one.
    for (float t = 0; t < 10.0f; t += 0.1f) {
        s.skipWaiting(0.1f);
        const std::string wrong = pointsIntoAPath(s, c, handShowing(s));
        ASSERT_EQ(wrong, "") << "at " << t << " s";
    }
    ASSERT_TRUE(s.skipWaitingUntil([&] { return handShowing(s) != nullptr; }, 10.0f)) << "the hand never comes back";
    hand = handShowing(s);
    EXPECT_EQ(lives(), livesAtStart) << "lives were lost before the child's first tap, while the hand showed what a tap does";

    // The tap lands on the hand: the game takes it all the same.
    const cocos2d::Vec2 rest = GameSession::centreOf(mover);
    ASSERT_TRUE(s.tapAt(GameSession::centreOf(hand)));
    s.wait(0.15f);
    EXPECT_NE(GameSession::centreOf(mover), rest) << "the tap on the hand moves the runner";
    EXPECT_EQ(handShowing(s), nullptr) << "the first tap puts the hand away";

    // No more taps: as something comes, the hand shows again.
    ASSERT_TRUE(s.skipWaitingUntil([&] { return handShowing(s) != nullptr; }, 20.0f))
        << "the child waits and is not shown again";
    EXPECT_EQ(handCovers(s, c, handShowing(s)), "");
    EXPECT_EQ(pointsIntoAPath(s, c, handShowing(s)), "");
    ASSERT_TRUE(tapAnywhere(s));
    s.step();
    EXPECT_EQ(handShowing(s), nullptr) << "a tap puts the hand away";
}

const TapSignCase kTapSignCases[] = {
    {kGrassHopper, "runner", "GrassHopperScoreboard", 5},
    {kRunnerFox, "runner", "RunnerFoxScoreboard", 7},
    {kHurdleJump, "runner", "HurdleJumpScoreboard", 7},
    {kRushLanes, "runner", "RushLanesScoreboard", 7, "", "hurdle_"},
    {kHelicopter, "helicopter", "", 5},
    {"Playfold.CircusActivityLayer", "lion", "scoreboard", 0, "lifeBoard"},
    {kNail, "ready", "NailScoreboard", 0, "lifeSet_1"},
};

INSTANTIATE_TEST_SUITE_P(Runners, RunnerTapSign, ::testing::ValuesIn(kTapSignCases),
                         [](const ::testing::TestParamInfo<TapSignCase>& info) {
                             return std::string(info.param.key).substr(9);
                         });

}  // namespace

}  // namespace curiola::games
