// Play-through rows of the scratch cards: strokes across the quiz area one brush height apart until
// more than 85 percent of it is rubbed away. A scratch card counts no attempts and is scored by time,
// so its rows go through the no-attempt table; a tap alone never completes it.

#include "OneHarnessPerProcess.h"
#include "TracingPlay.h"

#include "games/literacy/ScratchPad.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::ScratchPad;

const char* const kFamily = "literacy";

ScratchPad* scratchPad(GameSession& session) { return dynamic_cast<ScratchPad*>(session.currentQuiz()); }

// Strokes left to right, the first along the bottom of the quiz area, each one brush height above the
// last, until the card is past its threshold; a screenshot half way.
Step scratchTheArea(const std::string& shot) {
    return [shot](GameSession& session) {
        ScratchPad* pad = scratchPad(session);
        ASSERT_NE(pad, nullptr);
        const cocos2d::Vec2 o = pad->getQuizAreaOrigin();
        const cocos2d::Size area = pad->getQuizAreaSize();
        const cocos2d::Size brush = pad->getBrushSize();
        ASSERT_GT(brush.height, 0.0f);
        // Two stamps a move: moves no longer than the brush is wide leave no gap along a stroke.
        const int moves = static_cast<int>(area.width / brush.width) + 2;
        bool shotTaken = false;
        for (float y = o.y; y < o.y + area.height; y += brush.height) {
            if (scratchPad(session) != pad || pad->getScratchPercentage() > pad->getRevealThreshold()) break;
            session.dragFromTo(cocos2d::Vec2(o.x, y), cocos2d::Vec2(o.x + area.width + brush.width, y), moves);
            if (!shotTaken && y > o.y + area.height / 2) {
                EXPECT_TRUE(session.screenshot(kFamily, shot));
                shotTaken = true;
            }
        }
    };
}

QuizPlay row(const std::string& quizName, Step solve) {
    QuizPlay play(quizName, kFamily, std::move(solve), 1);
    play.settle = 0.8f;
    return play;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Scratch, TracingPlayThrough,
                         ::testing::Values(row("ScratchPad", scratchTheArea("ScratchPad")),
                                           row("ScratchFunQuiz", scratchTheArea("ScratchFunQuiz"))),
                         rowName<QuizPlay>);

// A tap stamps the brush once but records no point: the card stays, and so does the quiz.
TEST(ScratchPadTouches, ATapAloneNeverCompletes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession session(quizLink("ScratchPad"));
    ASSERT_TRUE(session.waitUntil([&] { return scratchPad(session) != nullptr; }, 5.0f));
    session.wait(0.8f);
    ScratchPad* pad = scratchPad(session);
    const cocos2d::Vec2 centre = pad->getQuizAreaOrigin() + cocos2d::Vec2(pad->getQuizAreaSize().width / 2,
                                                                           pad->getQuizAreaSize().height / 2);
    for (int i = 0; i < 5; ++i) session.tapAt(centre);
    session.wait(0.5f);
    EXPECT_EQ(scratchPad(session), pad) << "the quiz goes on";
    EXPECT_EQ(pad->getScratchPercentage(), 0.0f);
    EXPECT_FALSE(session.storedScore("ScratchPad").has_value());
}

}  // namespace curiola::games
