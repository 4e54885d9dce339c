// A quiz page and its scoreboard fill the whole window: no empty band above the quiz area (the
// strip a banner may take), no empty column at either side, and the scoreboard covers the game
// to the window's right edge.

#include <gtest/gtest.h>

#include <string>

#include "../ScreenPixels.h"
#include "OneHarnessPerProcess.h"
#include "TapCatchPlay.h"
#include "cocos2d.h"

namespace curiola::games {
namespace {

// How many pixels of the run are plain white (the page's empty colour).
int whitePixels(const ScreenPixels& frame, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += ScreenPixels::isWhite(frame.at(x, y)) ? 1 : 0;
    return n;
}

struct Page {
    const char* quiz;  // its background: a picture file, or a composed scene
};

class PageEdges : public ::testing::TestWithParam<Page> {};

TEST_P(PageEdges, TheBackgroundReachesEveryEdgeOfTheWindow) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink(GetParam().quiz));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == GetParam().quiz; }, 5.0f));
    s.wait(1.0f);
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "tapcatch", std::string(GetParam().quiz) + "_edges"));
    const int w = frame.width(), h = frame.height();
    EXPECT_EQ(whitePixels(frame, 0, w - 1, 0, 44), 0) << "an empty band at the top";
    EXPECT_EQ(whitePixels(frame, 0, 1, 0, h - 1), 0) << "an empty column at the left";
    EXPECT_EQ(whitePixels(frame, w - 2, w - 1, 0, h - 1), 0) << "an empty column at the right";
}

INSTANTIATE_TEST_SUITE_P(TapCatch, PageEdges,
                         ::testing::Values(Page{"BalanceQuiz"}, Page{"FeedTheSharkQuiz"}, Page{"ColorFunQuiz"}, Page{"ColorTheObjectsQuizV2"}),
                         [](const ::testing::TestParamInfo<Page>& info) { return std::string(info.param.quiz); });

TEST(ScoreboardEdges, TheScoreboardCoversTheGameToTheWindowsRightEdge) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("FeedTheSharkQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "FeedTheSharkQuiz"; }, 5.0f));
    s.wait(1.0f);
    ASSERT_TRUE(tapcatch::tapPendingAnswers(s, "shark_food", 0.8f)) << "every copy fed";
    ASSERT_NE(s.waitForNode("scoreboardLayer", 10.0f), nullptr) << "the scoreboard comes";
    s.wait(1.0f);
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "tapcatch", "Scoreboard_edges"));
    // Each of the window's outermost columns shows the scoreboard's sky as the columns beside it do,
    // not the game behind (a star may fall on a few rows).
    const int w = frame.width();
    for (int x : {0, 1, w - 4, w - 3, w - 2, w - 1}) {
        const int beside = x < w / 2 ? 12 : w - 13;
        int unlike = 0;
        for (int y = 250; y < frame.height() - 20; y += 10)
            unlike += ScreenPixels::distance(frame.at(x, y), frame.at(beside, y)) >= 40 ? 1 : 0;
        EXPECT_LE(unlike, 3) << "column " << x << " shows something else than the scoreboard";
    }
}

}  // namespace
}  // namespace curiola::games
