// The dots-and-trace quiz after its dots: a stroke beside the letter does not complete it (the
// navigation keeps working while the child traces, and the hand shows the start again), and the
// letter is accepted only once.

#include <string>
#include <vector>

#include "DotsPlay.h"
#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "PuzzleSteps.h"
#include "controls/TraceableSprite.h"
#include "games/puzzles/ConnectTheDotsAndTraceQuiz.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::ConnectTheDotsAndTraceQuiz;

const char* const kQuiz = "ConnectTheDotsAndTraceQuiz";

// The quiz opened from the rows' seed with its dots connected and its letter grown.
QvApp::Controls::TraceableSprite* letterAfterTheDots(GameSession& s, ConnectTheDotsAndTraceQuiz*& quiz) {
    if (!openedAndSettled(s, kQuiz)) return nullptr;
    quiz = dynamic_cast<ConnectTheDotsAndTraceQuiz*>(s.currentQuiz());
    if (!quiz || !connectAllDots(s)) return nullptr;
    QvApp::Controls::TraceableSprite* sprite = nullptr;
    s.skipWaitingUntil([&] {
        sprite = quiz->traceSprite;
        return sprite && sprite->getNumberOfRunningActions() == 0;
    });
    return sprite;
}

TEST(DotsTrace, AStrokeBesideTheLetterDoesNotCompleteItAndHomeStillLeaves) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink(kQuiz));
    ConnectTheDotsAndTraceQuiz* quiz = nullptr;
    QvApp::Controls::TraceableSprite* letter = letterAfterTheDots(s, quiz);
    ASSERT_NE(letter, nullptr) << "the letter grows after the dots";
    // Along the bottom of the letter's picture, well below the letter itself.
    const cocos2d::Size size = letter->getContentSize();
    std::vector<cocos2d::Vec2> beside;
    for (int i = 0; i <= 16; ++i)
        beside.push_back(letter->convertToWorldSpace(cocos2d::Vec2(size.width * (0.1f + 0.05f * i), 2.0f)));
    ASSERT_TRUE(s.tracePath(beside, 1, letter));
    s.wait(1.0f);
    EXPECT_FALSE(quiz->isTraceDone) << "a stroke beside the letter is no trace of it";
    EXPECT_TRUE(drawnWholeInTheWindow(s.find("handHint"))) << "the child starts over where the hand points";
    EXPECT_TRUE(s.currentQuiz()->areTouchesEnabled()) << "the buttons keep working while the child traces";
    ASSERT_TRUE(s.pressHome());
    EXPECT_TRUE(s.waitUntil([&] { return s.controller() == nullptr; }, 3.0f)) << "home leaves the quiz";
    EXPECT_FALSE(s.storedScore(kQuiz).has_value()) << "an untraced letter stores no score";
}

TEST(DotsTrace, TheTracedLetterIsSaidAsNameSoundAndObjectThenTheLevelCompletes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink(kQuiz));
    ConnectTheDotsAndTraceQuiz* quiz = nullptr;
    QvApp::Controls::TraceableSprite* letter = letterAfterTheDots(s, quiz);
    ASSERT_NE(letter, nullptr) << "the letter grows after the dots";
    s.clearSounds();
    writeLetter(s, letter);
    ASSERT_TRUE(quiz->isTraceDone) << "the written letter is accepted";
    EXPECT_FALSE(s.currentQuiz()->areTouchesEnabled()) << "touches stop once the letter is traced";
    const std::string& l = quiz->traceLetter;
    // Redrawn in brush dots along the letter, then name, sound and object 0.8 s apart.
    s.wait(0.5f);
    EXPECT_FALSE(s.soundAskedFor("alphabet_" + l));
    s.wait(0.4f);
    EXPECT_TRUE(s.soundAskedFor("alphabet_" + l));
    EXPECT_FALSE(s.soundAskedFor("alphabet_phonic_" + l));
    s.wait(0.8f);
    EXPECT_TRUE(s.soundAskedFor("alphabet_phonic_" + l));
    EXPECT_TRUE(s.waitForStoredScore(kQuiz));
}

}  // namespace

}  // namespace curiola::games
