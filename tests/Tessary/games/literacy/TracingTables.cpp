// The tracing steps and the tracing suites every tracing row runs through.

#include "TracingTables.h"

#include "WrittenCharacters.h"
#include "controls/TraceableSprite.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"
#include "renderer/Texture2D.h"
#include "utils/Utilities.h"

namespace curiola::games {

using cocos2d::Vec2;
using QvApp::Controls::TraceableSprite;

TraceableSprite* tracingSprite(GameSession& session) {
    return dynamic_cast<TraceableSprite*>(session.waitForNode("traceable_object", 2.0f));
}

std::string tracedCharacter(GameSession& session) {
    auto* sprite = tracingSprite(session);
    return sprite ? QvApp::Common::DomUtils::getAttribute(sprite, "character") : std::string();
}

void traceTheCharacter(GameSession& session) {
    auto* sprite = tracingSprite(session);
    ASSERT_NE(sprite, nullptr) << "no tracing sprite";
    traceAlongPath(session, sprite);
}

void strokeDownTheMiddle(GameSession& session) {
    auto* sprite = tracingSprite(session);
    ASSERT_NE(sprite, nullptr) << "no tracing sprite";
    const cocos2d::Size size = sprite->getContentSize();
    fingerStroke(session, GameSession::toScene(sprite, {Vec2(size.width / 2, size.height * 0.8f),
                                                        Vec2(size.width / 2, size.height * 0.2f)}));
}

::testing::AssertionResult openTracingQuiz(GameSession& session, const std::string& quizName, float settle) {
    if (!session.started()) return ::testing::AssertionFailure() << "the program did not start";
    if (!session.waitUntil([&] { return session.currentQuizName() == quizName; }, 5.0f))
        return ::testing::AssertionFailure() << quizName << " did not open from its link";
    session.wait(settle);
    return ::testing::AssertionSuccess();
}

cocos2d::Node* waitForLateNode(GameSession& session, const std::string& selector, float seconds) {
    for (float waited = 0; waited < seconds; waited += 0.5f) {
        if (cocos2d::Node* node = session.find(selector)) return node;
        session.skipWaiting(0.5f);
    }
    return session.find(selector);
}

TEST_P(TracingWrongTrace, AScribbleIsRefusedCountsNothingAndATraceThenEndsTheQuiz) {
    const QuizPlay& row = GetParam();
    GameSession session(quizLink(row.quizName));
    ASSERT_TRUE(openTracingQuiz(session, row.quizName, row.settle));
    auto* quiz = session.currentQuiz();
    ASSERT_NE(quiz, nullptr);

    scribbleOff(session, tracingSprite(session));
    EXPECT_TRUE(session.screenshot(row.family, rowName(::testing::TestParamInfo<QuizPlay>(row, 0))));
    session.wait(3.0f);  // longer than the acceptance's star sequence
    ASSERT_EQ(session.currentQuiz(), quiz) << "a scribble does not end the quiz";
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    EXPECT_EQ(quiz->getCorrectAttempts(), 0);
    EXPECT_FALSE(session.storedScore(row.quizName).has_value());

    row.solve(session);
    ASSERT_TRUE(session.waitForStoredScore(row.quizName)) << "the trace after the scribble ends the quiz";
    EXPECT_EQ(session.storedScore(row.quizName)->wrongAttempts, 0);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TracingWrongTrace);

// However short the stroke left out (the bar of an A), the character is not written without it.
TEST_P(TracingHalfWritten, NotAcceptedWithoutItsLastStrokeWhichThenEndsTheQuiz) {
    const HalfWritten& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(row.seed);
    GameSession session(quizLink(row.quizName));
    ASSERT_TRUE(openTracingQuiz(session, row.quizName, row.settle));
    auto* quiz = session.currentQuiz();
    ASSERT_NE(quiz, nullptr);
    TraceableSprite* sprite = waitForTracingSprite(session);
    ASSERT_NE(sprite, nullptr);
    const auto strokes = curiola::test::writtenStrokesInWorld(sprite, 8.0f);
    ASSERT_GE(strokes.size(), 2u) << "no character of several written strokes: " << sprite->getTexture()->getPath();

    for (size_t i = 0; i + 1 < strokes.size(); ++i) {
        ASSERT_TRUE(session.tracePath(strokes[i], 1));
        session.step();
    }
    EXPECT_FALSE(session.waitForStoredScore(row.quizName, 1, 8.0f))
        << "without its last stroke " << sprite->getTexture()->getPath() << " is not written";
    ASSERT_EQ(session.currentQuiz(), quiz) << "the quiz goes on";
    EXPECT_EQ(quiz->getWrongAttempts(), 0);

    ASSERT_TRUE(session.tracePath(strokes.back(), 1));
    ASSERT_TRUE(session.waitForStoredScore(row.quizName)) << "the stroke left out completes the character";
    EXPECT_EQ(session.storedScore(row.quizName)->wrongAttempts, 0);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TracingHalfWritten);

}  // namespace curiola::games
