// The tick-tock clock quiz played through the whole program: the child taps the clock that shows
// the time in the panel (after a wrong clock in the wrong-answer row); the ticking runs while the
// question is open and stops at the right tap or when the child leaves.

#include "MatchingRows.h"
#include "2d/Node.h"
#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "audio/SimpleAudioEngine.h"
#include "resources/AudioManager.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "games/matching/TickTockQuiz.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::AttributeBasedQuizLayer;

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;

// The clock's ticking is the music playing (the home page plays music of its own).
bool ticking() {
    return CocosDenshion::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying() &&
           QvApp::Services::AudioManager::getInstance()->getCurrentMusic().find("clock_ticking") != std::string::npos;
}

// The clock the panel's words name (the quiz's answer), or one it does not.
cocos2d::Node* clockShowingTheTime(GameSession& s, bool asked) {
    for (cocos2d::Node* clock : s.findAll("tickTockClock")) {
        auto* record = AttributeBasedQuizLayer::getSchema(clock);
        if (record && record->isSolution == asked) return clock;
    }
    return nullptr;
}

void tapTheAskedClock(GameSession& s) {
    ASSERT_NE(s.waitForNode("tickTockClock"), nullptr);
    ASSERT_EQ(s.findAll("tickTockClock").size(), 3u);
    EXPECT_TRUE(ticking()) << "the ticking starts with the view";
    s.skipWaiting(2.6f);  // the time is spoken 2.5 s after the question
    s.screenshot(kFamily, "TickTockQuiz_clocks");
    cocos2d::Node* asked = clockShowingTheTime(s, true);
    ASSERT_NE(asked, nullptr);
    ASSERT_TRUE(s.tapNode(asked));
    EXPECT_FALSE(ticking()) << "the right tap stops the ticking";
}

// A clock that shows another time: one wrong attempt and a cross over it that fades and goes.
void tapAnotherClock(GameSession& s) {
    ASSERT_NE(s.waitForNode("tickTockClock"), nullptr);
    auto* quiz = s.currentQuiz();
    const size_t children = quiz->getChildrenCount();
    ASSERT_TRUE(s.tapNode(clockShowingTheTime(s, false)));
    s.wait(0.2f);
    EXPECT_EQ(quiz->getWrongAttempts(), 1);
    EXPECT_EQ(quiz->getChildrenCount(), children + 1) << "the cross";
    s.skipWaiting(1.2f);
    EXPECT_EQ(quiz->getChildrenCount(), children) << "the faded cross is gone";
    cocos2d::Node* asked = clockShowingTheTime(s, true);
    EXPECT_TRUE(s.unreachable(asked, GameSession::centreOf(asked)).empty()) << "the asked clock can still be tapped";
    EXPECT_TRUE(ticking()) << "a wrong clock does not stop the ticking";
}

}  // namespace

std::vector<QuizPlay> matching::tickTockRows() {
    return {QuizPlay("TickTockQuiz", kFamily, tapTheAskedClock, kLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(MatchingClock, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("TickTockQuiz", kFamily, tapAnotherClock, "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

// Leaving by home stops the ticking with the layer.
TEST(TickTockQuizTicking, StopsWhenTheChildLeaves) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("TickTockQuiz"));
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("tickTockClock"), nullptr);
    EXPECT_TRUE(ticking());
    s.skipWaiting(6.0f);  // the home button takes touches after its delay
    ASSERT_TRUE(s.pressHome());
    s.wait(1.0f);
    EXPECT_FALSE(ticking());
}

// The time in words and the id of its voice: o'clock keeps the hour word's case, half past lowers
// it; the voice id is lower case; quarter to names the next hour (twelve to one).
TEST(TickTockQuizTime, WordsAndVoiceOfEachTime) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    struct Case {
        int hour, minute;
        const char* text;
        const char* audio;
    };
    const Case cases[] = {{1, 0, "one o'clock", "time_oclock_one"},
                          {12, 0, "twelve o'clock", "time_oclock_twelve"},
                          {3, 30, "half past three", "time_halfpast_three"},
                          {12, 30, "half past twelve", "time_halfpast_twelve"},
                          {12, 45, "quarter to one", "time_quarterto_one"},
                          {4, 15, "quarter past four", "time_quarterpast_four"}};
    for (const Case& c : cases) {
        std::string audio;
        EXPECT_EQ(QvApp::Quiz::TickTockQuiz::composeTimeText(c.hour, c.minute, audio), c.text) << c.hour << ":" << c.minute;
        EXPECT_EQ(audio, c.audio) << c.hour << ":" << c.minute;
    }
}

}  // namespace curiola::games
