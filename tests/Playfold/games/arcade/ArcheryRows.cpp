// The archery rows: two rounds won by arrows loosed (a tap anywhere) when the bobbing arrow is level
// with a hanging fruit, the score running on over the reload with the bonus for the spare arrows;
// then a round lost by arrows loosed level with no fruit, which leaves the activity and stores the
// best score. Taps after a round's end change nothing.

#include <cmath>

#include "2d/Label.h"
#include "ArcadePlay.h"
#include "base/Director.h"

namespace curiola::games {

namespace {

const char* const kArchery = "Playfold.ArcheryActivityLayer";
const char* const kHighScoreKey = "ArcheryActivityLayerHighScore";
constexpr int kFallenTag = 5555;

std::vector<cocos2d::Node*> hangingFruit(GameSession& s) {
    std::vector<cocos2d::Node*> hanging;
    for (cocos2d::Node* fruit : s.findAll("target"))
        if (fruit->getTag() != kFallenTag && fruit->isVisible()) hanging.push_back(fruit);
    return hanging;
}

// The arrow bobs on the string (not in flight): near the left edge.
bool onTheString(GameSession& s) {
    cocos2d::Node* arrow = s.find("arrow");
    return arrow && GameSession::centreOf(arrow).x < 0.35f * cocos2d::Director::getInstance()->getWinSize().width;
}

// How far the arrow's line is from the nearest hanging fruit's centre, in scene points.
float distanceToNearestFruit(GameSession& s) {
    cocos2d::Node* arrow = s.find("arrow");
    float nearest = 1e9f;
    if (!arrow) return nearest;
    const float y = GameSession::centreOf(arrow).y;
    for (cocos2d::Node* fruit : hangingFruit(s)) nearest = std::min(nearest, std::fabs(GameSession::centreOf(fruit).y - y));
    return nearest;
}

// Waits on the string until `ready`, then taps a free spot and follows the arrow until it is back on
// the string or the round is over, in 0.1 s frames: the arrow bobs 10 to 12 points a frame and flies
// 35, less than a fruit's width, so a level arrow is seen and a hit is not missed.
bool loose(GameSession& s, const std::function<bool()>& ready) {
    if (!s.skipWaitingUntil([&] { return onTheString(s) && (ready() || s.find("archerySuccess") || s.find("archeryFailed")); }, 12.0f))
        return false;
    if (s.find("archerySuccess") || s.find("archeryFailed")) return false;
    if (!tapAnywhere(s)) return false;
    auto over = [&] { return s.find("archerySuccess") || s.find("archeryFailed"); };
    auto flying = [&] { return !onTheString(s) || over(); };
    auto back = [&] { return onTheString(s) || over(); };
    return s.skipWaitingUntil(flying, 1.0f) && s.skipWaitingUntil(back, 4.0f);
}

int boardNumber(GameSession& s) {
    const std::string shown = boardShows(s, "scoreboard");
    return shown.empty() ? -1 : std::stoi(shown);
}

// One round shot clean: each arrow loosed level with a fruit. Returns the board at the round's end.
int winRound(GameSession& s, int scoreBefore, const std::string& shot) {
    EXPECT_NE(s.waitForNode("arrow"), nullptr);
    s.skipWaiting(2.1f);  // the board turns from the best score's text to the running score
    EXPECT_EQ(boardNumber(s), scoreBefore) << "the score runs on from the rounds before";
    EXPECT_EQ(heartsShowing(s, 11, "arrowSet_{0}"), 11);
    const int fruit = static_cast<int>(hangingFruit(s).size());
    EXPECT_GE(fruit, 3);
    EXPECT_LE(fruit, 7);
    EXPECT_TRUE(s.screenshot("arcade", "ArcheryActivityLayer_" + shot));
    int score = scoreBefore;
    for (int shots = 0; shots < 12 && !s.find("archerySuccess"); ++shots) {
        const size_t before = hangingFruit(s).size();
        // Level with a fruit's middle (within a bobbing frame).
        loose(s, [&] { return distanceToNearestFruit(s) < 6.0f; });
        if (hangingFruit(s).size() < before) {
            const int now = boardNumber(s);
            EXPECT_TRUE(now - score == 1 || now - score == 2 || now - score == 3) << "an edge hit scores 1, a bull's-eye 2 or 3 with these arrows";
            score = now;
        }
    }
    EXPECT_NE(s.find("archerySuccess"), nullptr) << "every fruit shot down wins the round";
    EXPECT_TRUE(hangingFruit(s).empty());
    return score;
}

void playThreeRounds(GameSession& s) {
    int score = winRound(s, 0, "stage1");
    int spares = heartsShowing(s, 11, "arrowSet_{0}");
    EXPECT_TRUE(s.soundAskedFor("effect_whoosh"));
    s.skipWaiting(2.2f);
    EXPECT_TRUE(endSnowFalls(s)) << "apples rain on the won round";
    EXPECT_TRUE(s.soundAskedFor("fruit_apple"));
    EXPECT_TRUE(s.screenshot("arcade", "ArcheryActivityLayer_won"));
    // Taps after the end neither score nor end the round again.
    tapAnywhere(s);
    tapAnywhere(s);
    s.skipWaiting(0.5f);
    EXPECT_EQ(boardNumber(s), score);
    cocos2d::Node* firstRound = s.find("archerySuccess");
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("archerySuccess") == nullptr && s.find("arrow"); }, 6.0f))
        << "5 s after the win the next round loads";
    ASSERT_NE(firstRound, nullptr);

    score = winRound(s, score + 2 * spares, "stage2");
    spares = heartsShowing(s, 11, "arrowSet_{0}");
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("archerySuccess") == nullptr && s.find("arrow"); }, 7.0f));

    // Stage 3 (apricots): every arrow loosed level with no fruit.
    s.skipWaiting(2.1f);
    const int third = score + 2 * spares;
    EXPECT_EQ(boardNumber(s), third);
    int shots = 0;
    while (!s.find("archeryFailed") && shots < 14) {
        ++shots;
        loose(s, [&] { return distanceToNearestFruit(s) > 45.0f; });
    }
    EXPECT_EQ(shots, 12) << "twelve arrows: one on the string, eleven in the rack";
    ASSERT_NE(s.find("archeryFailed"), nullptr) << "the arrows spent lose the round";
    EXPECT_FALSE(hangingFruit(s).empty());
    EXPECT_EQ(boardNumber(s), third);
    EXPECT_TRUE(s.screenshot("arcade", "ArcheryActivityLayer_lost"));
    tapAnywhere(s);
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("arrow") == nullptr; }, 5.0f)) << "4 s after the loss the activity is left";
    EXPECT_EQ(storedHighScore(kHighScoreKey), third) << "the best score is stored on leaving";
}

}  // namespace

std::vector<QuizPlay> archeryRows() { return {arcadeRow(kArchery, playThreeRounds, activityLeft(kArchery, "arrow"), 7)}; }

}  // namespace curiola::games
