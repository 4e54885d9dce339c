// The archery rows: two rounds won by arrows loosed (a tap anywhere) when the bobbing arrow is level
// with a hanging fruit, the score running on over the reload with the bonus for the spare arrows;
// then a round lost by arrows loosed level with no fruit. Each round's board stays, its points on
// the score board, until the child taps the replay button that comes up over it: after a win the
// next round, after the loss a fresh game (the best score stored). The arrow that knocks the last
// fruit down goes back on the string. Taps after a round's end change nothing. And on a slow device,
// whose frames let the arrow fly further than a fruit is wide, an arrow loosed level with the lower
// half of a fruit knocks that fruit down.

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

// The round's board (`board`) waits for the child, its points (`score`) kept on the score board, with
// a replay button over it; a tap beside the button changes nothing, a tap on it plays on.
void boardWaitsForTheReplayButton(GameSession& s, const char* board, int score) {
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("replayButton") != nullptr; }, 6.0f))
        << "a replay button comes up over the round's board, which does not go by itself";
    tapAnywhere(s);
    s.skipWaiting(10.0f);
    EXPECT_NE(s.find(board), nullptr) << "the round's board waits for the child's tap";
    EXPECT_EQ(boardNumber(s), score) << "the round's points stay on the score board";
    ASSERT_TRUE(s.tapNode("replayButton"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find(board) == nullptr && s.find("arrow"); }, 3.0f)) << "the replay button plays on";
}

// A slow device's frame: the flying arrow moves 140 points in one, further than an arrow and a
// fruit are wide together.
constexpr float kSlowFrame = 0.4f;

// Steps frames of `dt` (drawn only at the end) until `done`; false after `seconds`.
bool stepFramesUntil(GameSession& s, float dt, const std::function<bool()>& done, float seconds) {
    auto* director = cocos2d::Director::getInstance();
    director->setFixedDeltaTime(dt);
    director->setDrawingSkipped(true);
    bool reached = done();
    for (float t = 0; t < seconds && !reached; t += dt) {
        s.step();
        reached = done();
    }
    director->setDrawingSkipped(false);
    director->setFixedDeltaTime(1.0f / 60.0f);
    s.step();
    return reached;
}

// The first hanging fruit on the arrow's line from the bow, when the line crosses its lower half
// (a quarter to two fifths of its height below its middle); else null.
cocos2d::Node* lowerHalfInLine(GameSession& s) {
    cocos2d::Node* arrow = s.find("arrow");
    if (!arrow || !onTheString(s)) return nullptr;
    const float y = GameSession::centreOf(arrow).y;
    cocos2d::Node* first = nullptr;
    for (cocos2d::Node* fruit : hangingFruit(s)) {
        const cocos2d::Rect box = screenBox(fruit);
        if (y >= box.getMinY() && y <= box.getMaxY() && (!first || box.getMidX() < screenBox(first).getMidX())) first = fruit;
    }
    if (!first) return nullptr;
    const cocos2d::Rect box = screenBox(first);
    const float below = box.getMidY() - y;
    return below >= 0.25f * box.size.height && below <= 0.4f * box.size.height ? first : nullptr;
}

void lowerHalvesOnASlowDevice(GameSession& s) {
    ASSERT_NE(s.waitForNode("arrow"), nullptr);
    int shots = 0;
    for (; shots < 4 && !s.find("archerySuccess"); ++shots) {
        cocos2d::Node* aimed = nullptr;
        ASSERT_TRUE(stepFramesUntil(s, 0.03f, [&] { return (aimed = lowerHalfInLine(s)) != nullptr; }, 12.0f));
        const size_t before = hangingFruit(s).size();
        if (shots == 0) {
            EXPECT_TRUE(s.screenshot("arcade", "ArcheryActivityLayer_lowerHalf"));
        }
        ASSERT_TRUE(tapAnywhere(s));
        EXPECT_TRUE(stepFramesUntil(s, kSlowFrame, [&] { return !onTheString(s) || s.find("archerySuccess"); }, 1.0f));
        EXPECT_TRUE(stepFramesUntil(s, kSlowFrame, [&] { return onTheString(s) || s.find("archerySuccess"); }, 4.0f));
        EXPECT_EQ(aimed->getTag(), kFallenTag) << "shot " << shots + 1 << " crossed the lower half of a fruit and left it hanging";
        EXPECT_EQ(hangingFruit(s).size(), before - 1);
    }
    EXPECT_GE(shots, 3);
}

void playThreeRounds(GameSession& s) {
    int score = winRound(s, 0, "stage1");
    EXPECT_TRUE(onTheString(s)) << "the arrow that knocked the last fruit down is back on the string, not hanging where the fruit was";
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
    boardWaitsForTheReplayButton(s, "archerySuccess", score);

    score = winRound(s, score + 2 * spares, "stage2");
    spares = heartsShowing(s, 11, "arrowSet_{0}");
    boardWaitsForTheReplayButton(s, "archerySuccess", score);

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
    boardWaitsForTheReplayButton(s, "archeryFailed", third);
    EXPECT_EQ(storedHighScore(kHighScoreKey), third) << "the best score is stored as the lost round's layer goes";
    // A fresh game: a score of 0 and a full rack.
    s.skipWaiting(2.1f);
    EXPECT_EQ(boardNumber(s), 0) << "the replay button after a lost round starts a fresh game";
    EXPECT_EQ(heartsShowing(s, 11, "arrowSet_{0}"), 11);
}

}  // namespace

std::vector<QuizPlay> archeryRows() {
    QuizPlay lowerHalves = arcadeRow(kArchery, lowerHalvesOnASlowDevice, backLeaves(kArchery, "arrow"), 7);
    lowerHalves.name = "ArcheryActivityLayer_lowerHalf";
    return {arcadeRow(kArchery, playThreeRounds, backLeaves(kArchery, "arrow"), 7), lowerHalves};
}

}  // namespace curiola::games
