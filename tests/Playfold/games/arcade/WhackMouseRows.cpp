// The whack-a-mouse rows: twenty mice whacked as they come up (each tapped where it shows, every
// other one on the lower part of its bowl) clear stage 1, and stage 2 keeps its mice up a second
// less; and a game lost by seven taps on the lower part of bowls whose mouse is down: each costs a
// hammer, the seventh ends the game once, without the carrots of a cleared stage, and its replay
// button plays the stage again with seven hammers and no points. A risen mouse never covers another row's bowl.

#include <cmath>

#include "2d/Node.h"
#include "ArcadePlay.h"

namespace curiola::games {

namespace {

const char* const kWhackMouse = "Playfold.WhackMouseActivityLayer";

std::vector<cocos2d::Node*> miceNamed(GameSession& s, const std::string& state) {
    std::vector<cocos2d::Node*> found;
    for (int i = 0; i < 9; ++i)
        if (cocos2d::Node* mouse = s.find("mouse_" + std::to_string(i)); mouse && mouse->getName() == state) found.push_back(mouse);
    return found;
}

cocos2d::Node* bowlOf(GameSession& s, cocos2d::Node* mouse) {
    for (int i = 0; i < 9; ++i)
        if (s.find("mouse_" + std::to_string(i)) == mouse) return s.find("bowl_" + std::to_string(i));
    return nullptr;
}

// The lower part of a mouse's bowl, below the hole's middle, where the mouse itself never shows.
cocos2d::Vec2 lowOnItsBowl(GameSession& s, cocos2d::Node* mouse) {
    cocos2d::Node* bowl = bowlOf(s, mouse);
    EXPECT_NE(bowl, nullptr);
    if (!bowl) return GameSession::centreOf(mouse);
    const cocos2d::Rect box = screenBox(bowl);
    return cocos2d::Vec2(box.getMidX(), box.getMinY() + 0.25f * box.size.height);
}

// A mouse standing up stays below the bowl behind it in its column: a mouse of a nearer row never
// covers another row's bowl.
void expectEveryHoleInSight(GameSession& s) {
    std::vector<cocos2d::Rect> mice, bowls;
    for (int i = 0; i < 9; ++i) {
        cocos2d::Node* mouse = s.find("mouse_" + std::to_string(i));
        cocos2d::Node* bowl = s.find("bowl_" + std::to_string(i));
        ASSERT_TRUE(mouse && bowl);
        mice.push_back(screenBox(mouse));
        bowls.push_back(screenBox(bowl));
    }
    int pairs = 0;
    for (const cocos2d::Rect& near : mice)
        for (size_t j = 0; j < mice.size(); ++j)
            if (std::fabs(near.getMidX() - mice[j].getMidX()) < 1.0f && mice[j].getMinY() > near.getMinY() + 1.0f) {
                ++pairs;
                EXPECT_LE(near.getMaxY(), bowls[j].getMinY() + 0.5f) << "a risen mouse covers the bowl behind it";
            }
    EXPECT_EQ(pairs, 9) << "three columns of three holes";
}

// The end of the game: the replay button stands clear of the points board, and the points stay
// inside their board.
void expectFinalScoreInSight(GameSession& s) {
    cocos2d::Node* board = s.find("basketballScoreboard");
    cocos2d::Node* replay = s.find("replayButton");
    cocos2d::Node* points = s.find("pointsLabel");
    ASSERT_TRUE(board && replay && points);
    const cocos2d::Rect boardBox = screenBox(board);
    EXPECT_FALSE(screenBox(replay).intersectsRect(boardBox)) << "the replay button covers the final score";
    const cocos2d::Rect pointsBox = screenBox(points);
    EXPECT_TRUE(boardBox.containsPoint(cocos2d::Vec2(pointsBox.getMinX(), pointsBox.getMinY())) &&
                boardBox.containsPoint(cocos2d::Vec2(pointsBox.getMaxX(), pointsBox.getMaxY())))
        << "the points stick out of their board";
}

void whackTwentyMice(GameSession& s) {
    ASSERT_NE(s.waitForNode("mouse_8"), nullptr);
    expectEveryHoleInSight(s);
    EXPECT_EQ(pointsShown(s), 0);
    EXPECT_EQ(heartsShowing(s, 7, "hammerSet_{0}"), 7);
    EXPECT_EQ(miceNamed(s, "active").size(), 3u) << "three mice come up at once";
    s.skipWaiting(0.8f);
    EXPECT_TRUE(s.screenshot("arcade", "WhackMouseActivityLayer_stage1"));
    int whacked = 0;
    for (float t = 0; t < 60 && whacked < 20; t += 0.1f) {
        std::vector<cocos2d::Node*> up = miceNamed(s, "active");
        if (up.empty()) {
            s.skipWaiting(0.1f);
            continue;
        }
        // Every other mouse is whacked by a tap on the lower part of its bowl.
        if (whacked % 2 == 0)
            ASSERT_TRUE(s.tapNode(up.front()));
        else
            ASSERT_TRUE(s.tapAt(lowOnItsBowl(s, up.front()), bowlOf(s, up.front())));
        ++whacked;
        EXPECT_EQ(up.front()->getName(), "hit");
        EXPECT_EQ(pointsShown(s), whacked);
        EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(whacked)));
        if (whacked == 1) {
            EXPECT_TRUE(s.find("hammerSwing") != nullptr) << "the hammer swings";
        }
    }
    ASSERT_EQ(whacked, 20);
    EXPECT_EQ(heartsShowing(s, 7, "hammerSet_{0}"), 7) << "no tap missed";
    EXPECT_TRUE(endSnowFalls(s, "activities/whack_mouse_activity/carrot_out.png")) << "carrots rain on the cleared stage";
    EXPECT_TRUE(s.screenshot("arcade", "WhackMouseActivityLayer_cleared"));
    // Taps after the stage is cleared count nothing.
    if (std::vector<cocos2d::Node*> up = miceNamed(s, "active"); !up.empty()) s.tapNode(up.front());
    EXPECT_EQ(pointsShown(s), 20);
    EXPECT_EQ(heartsShowing(s, 7, "hammerSet_{0}"), 7);
    EXPECT_EQ(s.find("replayButton"), nullptr) << "stage 1 is not the last";

    // Stage 2 is a fresh layer after 2.5 s; its first three mice stay up 2 s after rising, not 3.
    cocos2d::Node* oldBoard = s.find("basketballScoreboard");
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("basketballScoreboard") && s.find("basketballScoreboard") != oldBoard; }, 3.5f));
    s.step(1);
    EXPECT_EQ(pointsShown(s), 0);
    EXPECT_EQ(heartsShowing(s, 7, "hammerSet_{0}"), 7);
    const std::vector<cocos2d::Node*> first = miceNamed(s, "active");
    EXPECT_EQ(first.size(), 3u);
    s.skipWaiting(3.3f);
    for (cocos2d::Node* mouse : first) EXPECT_EQ(mouse->getName(), "inactive") << "risen 0.8 s, up 2 s, sunk 0.4 s";
}

// Seven taps on the lower part of bowls whose mouse is down: a hammer each, then the end, once.
void missSevenTimes(GameSession& s) {
    ASSERT_NE(s.waitForNode("mouse_8"), nullptr);
    for (int miss = 1; miss <= 7; ++miss) {
        std::vector<cocos2d::Node*> down = miceNamed(s, "inactive");
        ASSERT_FALSE(down.empty());
        s.clearSounds();
        ASSERT_TRUE(s.tapAt(lowOnItsBowl(s, down.front()), bowlOf(s, down.front())));
        EXPECT_TRUE(s.soundAskedFor("negative_ding_2"));
        s.skipWaiting(1.1f);  // the hammer fades out
        EXPECT_EQ(heartsShowing(s, 7, "hammerSet_{0}"), 7 - miss) << "a tap on a sunk mouse costs a hammer";
        EXPECT_EQ(pointsShown(s), 0);
    }
    ASSERT_NE(s.find("replayButton"), nullptr) << "the seventh hammer ends the game";
    expectFinalScoreInSight(s);
    EXPECT_FALSE(endSnowFalls(s)) << "carrots rain on a lost game";
    EXPECT_TRUE(s.screenshot("arcade", "WhackMouseActivityLayer_lost"));
    s.skipWaiting(2.5f);
    EXPECT_TRUE(s.soundAskedFor("animal_mouse"));
    EXPECT_FALSE(endSnowFalls(s)) << "carrots rain on a lost game";
    // Another miss and a whack after the end count nothing.
    if (std::vector<cocos2d::Node*> down = miceNamed(s, "inactive"); !down.empty()) s.tapAt(lowOnItsBowl(s, down.front()), bowlOf(s, down.front()));
    EXPECT_EQ(heartsShowing(s, 7, "hammerSet_{0}"), 0);
    EXPECT_EQ(s.findAll("replayButton").size(), 1u) << "the end comes once";
    ASSERT_TRUE(s.tapNode("replayButton"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("replayButton") == nullptr && s.find("mouse_0"); }, 3.0f));
    EXPECT_EQ(heartsShowing(s, 7, "hammerSet_{0}"), 7);
    EXPECT_EQ(pointsShown(s), 0);
}

}  // namespace

std::vector<QuizPlay> whackMouseRows() {
    QuizPlay lost = arcadeRow("WhackMouseActivityLayer_lost", kWhackMouse, missSevenTimes, backLeaves(kWhackMouse, "mouse_0"), 7);
    return {arcadeRow(kWhackMouse, whackTwentyMice, backLeaves(kWhackMouse, "mouse_0"), 7), lost};
}

}  // namespace curiola::games
