// The circus rows: round 1 (rings) and round 2 (mice) won by jumps tapped anywhere as each ring or
// mouse comes within reach, every jump scoring 3 and the score running on into round 2, whose replay
// button leaves and stores the best score; and a game lost by letting the rings hit: each hit costs
// a life, the fifth ends the game once, and its replay button starts a fresh game.

#include <cmath>

#include "ArcadePlay.h"

namespace curiola::games {

namespace {

const char* const kCircus = "Playfold.CircusActivityLayer";
const char* const kHighScoreKey = "CircusActivityLayerHighScore";

int boardNumber(GameSession& s) {
    const std::string shown = boardShows(s, "scoreboard");
    return shown.empty() ? -1 : std::stoi(shown);
}

// The lion stands where it runs (not in the air).
bool lionRunning(GameSession& s, float groundY) {
    cocos2d::Node* lion = s.find("lion");
    return lion && std::fabs(GameSession::centreOf(lion).y - groundY) < 1.0f;
}

// Whether a ring (its burning lower edge) or a mouse is between `near` and `far` points ahead of the lion.
bool somethingInReach(GameSession& s, const std::string& selector, float near, float far) {
    cocos2d::Node* lion = s.find("lion");
    if (!lion) return false;
    const float lionX = GameSession::centreOf(lion).x;
    for (cocos2d::Node* thing : s.findAll(selector)) {
        const float ahead = GameSession::centreOf(thing).x - lionX;
        if (ahead > near && ahead <= far) return true;
    }
    return false;
}

// Plays a round in 0.1 s frames, undrawn (the collision check runs every 0.1 s, so nothing is
// missed): a tap anywhere whenever the next ring or mouse is in reach and the lion runs. Returns the
// jumps.
int playRound(GameSession& s, const std::string& selector, float near, float far, float seconds) {
    const float groundY = GameSession::centreOf(s.find("lion")).y;
    auto over = [&] { return s.find("levelUp") != nullptr || s.find("replayButton") != nullptr; };
    int jumps = 0;
    for (int turn = 0; turn < 100 && !over(); ++turn) {
        if (!s.skipWaitingUntil([&] { return over() || (lionRunning(s, groundY) && somethingInReach(s, selector, near, far)); }, seconds))
            break;
        if (over()) break;
        if (tapAnywhere(s)) ++jumps;
        s.skipWaitingUntil([&] { return over() || !lionRunning(s, groundY); }, 0.3f);
        s.skipWaitingUntil([&] { return over() || lionRunning(s, groundY); }, 1.5f);  // landed
    }
    return jumps;
}

void playBothRounds(GameSession& s) {
    ASSERT_NE(s.waitForNode("lion"), nullptr);
    EXPECT_EQ(livesShown(s), 5);
    EXPECT_EQ(boardNumber(s), -1) << "the board shows the best score's text first";
    EXPECT_TRUE(s.screenshot("arcade", "CircusActivityLayer_rings"));
    // A ring's burning lower rim meets the lion 16 points ahead of it: tapped 0.45 to 0.75 s before
    // (at 100 points a second), the lion is at the top of its 1.2 s jump there.
    const int ringJumps = playRound(s, "leftPart", 61, 91, 32);
    ASSERT_NE(s.find("levelUp"), nullptr) << "thirty seconds with lives left win round 1";
    EXPECT_EQ(livesShown(s), 5) << "every ring jumped";
    EXPECT_GE(ringJumps, 5);
    EXPECT_EQ(boardNumber(s), 3 * ringJumps) << "3 for every jump";
    EXPECT_TRUE(s.soundAskedFor("activities/lion_circus_activity/jump.mp3"));
    s.skipWaiting(2.2f);
    EXPECT_TRUE(endSnowFalls(s, "activities/lion_activity/lion_icon.png"));
    EXPECT_TRUE(s.soundAskedFor("animal_lion"));
    const int afterRound1 = boardNumber(s);
    tapAnywhere(s);
    EXPECT_EQ(boardNumber(s), afterRound1) << "a tap after the round scores nothing";
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("levelUp") == nullptr && s.find("lion"); }, 3.0f)) << "round 2 follows";
    EXPECT_EQ(s.find("replayButton"), nullptr);

    ASSERT_NE(s.waitForNode("lion"), nullptr);
    s.skipWaiting(2.1f);  // the first mouse comes at 3 s
    EXPECT_EQ(boardNumber(s), afterRound1) << "the score runs on into round 2";
    EXPECT_EQ(livesShown(s), 5);
    EXPECT_TRUE(s.screenshot("arcade", "CircusActivityLayer_rope"));
    // A mouse meets the lion 40 points ahead of it, running at 150 points a second.
    const int mouseJumps = playRound(s, "circusMouse", 107, 152, 50);
    ASSERT_NE(s.find("levelUp"), nullptr) << "fifty seconds with lives left win round 2";
    EXPECT_EQ(livesShown(s), 5) << "every mouse jumped";
    EXPECT_GE(mouseJumps, 10);
    const int finalScore = boardNumber(s);
    EXPECT_EQ(finalScore, afterRound1 + 3 * mouseJumps);
    ASSERT_NE(s.waitForNode("replayButton", 4.0f), nullptr) << "the won game shows its replay button";
    EXPECT_TRUE(s.screenshot("arcade", "CircusActivityLayer_won"));
    ASSERT_TRUE(s.tapNode("replayButton"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("lion") == nullptr; }, 3.0f)) << "after round 2 the button leaves";
    EXPECT_EQ(storedHighScore(kHighScoreKey), finalScore) << "the best score is stored";
}

// The rings hit a lion that never jumps: a life each, the fifth ends the game once.
void loseToTheRings(GameSession& s) {
    ASSERT_NE(s.waitForNode("lion"), nullptr);
    EXPECT_EQ(livesShown(s), 5);
    int lives = 5;
    for (int hits = 1; hits <= 5; ++hits) {
        ASSERT_TRUE(s.skipWaitingUntil([&] { return livesShown(s) < lives; }, 15.0f)) << "ring " << hits << " hits";
        lives = livesShown(s);
        EXPECT_EQ(lives, 5 - hits) << "one life a hit";
        EXPECT_TRUE(s.soundAskedFor("activities/lion_circus_activity/crash.mp3"));
    }
    ASSERT_NE(s.waitForNode("replayButton", 1.0f), nullptr) << "the fifth life ends the game";
    EXPECT_EQ(s.findAll("replayButton").size(), 1u);
    EXPECT_EQ(s.find("levelUp"), nullptr) << "a lost game has no success";
    EXPECT_TRUE(s.screenshot("arcade", "CircusActivityLayer_lost"));
    s.skipWaiting(12.0f);  // the rings would have come round again
    EXPECT_EQ(livesShown(s), 0);
    EXPECT_EQ(s.findAll("replayButton").size(), 1u) << "the end comes once";
    ASSERT_TRUE(s.tapNode("replayButton"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("replayButton") == nullptr && s.find("lion"); }, 3.0f))
        << "after a lost round 1 the button starts a fresh game";
    EXPECT_EQ(livesShown(s), 5);
    EXPECT_NE(s.find("leftPart"), nullptr) << "round 1 again: the rings";
    s.skipWaiting(2.1f);
    EXPECT_EQ(boardNumber(s), 0);
}

}  // namespace

std::vector<QuizPlay> circusRows() {
    QuizPlay lost = arcadeRow(kCircus, loseToTheRings, backLeaves(kCircus, "lion"), 7);
    lost.name = "CircusActivityLayer_lost";
    return {arcadeRow(kCircus, playBothRounds, activityLeft(kCircus, "lion"), 7), lost};
}

}  // namespace curiola::games
