// The tracing steps and the tracing suites every tracing row runs through.

#include "TracingTables.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "../ScreenPixels.h"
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

namespace {

// Taps the set button (when named) and then the next-character button that many times, each time
// until the quiz has loaded again and its intro has played.
void showCharacter(GameSession& session, const std::string& setButton, int next) {
    std::vector<std::string> buttons;
    if (!setButton.empty()) buttons.push_back(setButton);
    buttons.insert(buttons.end(), static_cast<size_t>(next), "nextCharacter");
    for (const std::string& button : buttons) {
        session.currentQuiz()->setName("playLeft");  // the next play may take the same address
        ASSERT_TRUE(session.tapNode(button)) << button;
        ASSERT_TRUE(session.waitUntil([&] { return session.currentQuiz() && !session.find("playLeft"); }, 3.0f))
            << button;
        session.wait(1.0f);  // touches come on after the intro
    }
}

// The stroke gone round as a loop, `rounds` times: closed back to its start and moved by `nudge`.
curiola::test::Strokes roundsOf(const curiola::test::Polyline& stroke, int rounds, const Vec2& nudge) {
    curiola::test::Polyline loop;
    for (const Vec2& p : stroke) loop.push_back(p + nudge);
    loop.push_back(loop.front());
    return curiola::test::Strokes(static_cast<size_t>(rounds), loop);
}

// The strokes as a finger draws them: a point every `step` picture points, each up to `wobble` off the line.
curiola::test::Strokes withWobble(const curiola::test::Strokes& strokes, float step, float wobble, std::mt19937& finger) {
    std::uniform_real_distribution<float> off(-wobble, wobble);
    curiola::test::Strokes out;
    for (const auto& line : strokes) {
        curiola::test::Polyline points{line.front()};
        for (size_t i = 1; i < line.size(); ++i) {
            const int steps = std::max(1, static_cast<int>(std::ceil(line[i - 1].distance(line[i]) / step)));
            for (int k = 1; k <= steps; ++k)
                points.push_back(line[i - 1].lerp(line[i], static_cast<float>(k) / static_cast<float>(steps)) +
                                 Vec2(off(finger), off(finger)));
        }
        out.push_back(points);
    }
    return out;
}

}  // namespace

// However short the stroke left out (the bar of an A), and however often the rest is gone round (the
// bowl of an a, whose stem runs down its side), the character is not written without it.
TEST_P(TracingHalfWritten, NotAcceptedWithAStrokeLeftOutWhichThenEndsTheQuiz) {
    const HalfWritten& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(row.seed);
    GameSession session(quizLink(row.quizName));
    ASSERT_TRUE(openTracingQuiz(session, row.quizName, row.settle));
    ASSERT_NO_FATAL_FAILURE(showCharacter(session, row.setButton, row.next));
    if (!row.character.empty()) {
        ASSERT_EQ(tracedCharacter(session), row.character);
    }
    auto* quiz = session.currentQuiz();
    ASSERT_NE(quiz, nullptr);
    TraceableSprite* sprite = waitForTracingSprite(session);
    ASSERT_NE(sprite, nullptr);
    const curiola::test::Strokes* written = curiola::test::writtenStrokes(sprite->getTexture()->getPath());
    ASSERT_TRUE(written && written->size() >= 2u)
        << "no character of several written strokes: " << sprite->getTexture()->getPath();
    const size_t leftOut = row.leftOut < 0 ? written->size() - 1 : static_cast<size_t>(row.leftOut);
    ASSERT_LT(leftOut, written->size());

    curiola::test::Strokes rest, last{(*written)[leftOut]};
    for (size_t i = 0; i < written->size(); ++i) {
        if (i == leftOut) continue;
        if (row.rounds <= 0) {
            rest.push_back((*written)[i]);
            continue;
        }
        for (const auto& round : roundsOf((*written)[i], row.rounds, row.nudge)) rest.push_back(round);
    }
    if (row.rounds > 0) {
        // A finger's wobble, in proportion to the character (3 points on the 150-point letters).
        std::mt19937 finger(row.seed);
        const float wobble = sprite->getContentSize().height / 50.0f;
        rest = withWobble(rest, 2.0f * wobble, wobble, finger);
        last = withWobble(last, 2.0f * wobble, wobble, finger);
    }
    for (const auto& stroke : curiola::test::strokesInWorld(sprite, rest, 8.0f)) {
        ASSERT_TRUE(session.tracePath(stroke, 1));
        session.step();
    }
    EXPECT_FALSE(session.waitForStoredScore(row.quizName, 1, 8.0f))
        << "without its stroke " << leftOut << " " << sprite->getTexture()->getPath() << " is not written";
    ASSERT_EQ(session.currentQuiz(), quiz) << "the quiz goes on";
    EXPECT_EQ(quiz->getWrongAttempts(), 0);

    ASSERT_TRUE(session.tracePath(curiola::test::strokesInWorld(sprite, last, 8.0f).front(), 1));
    ASSERT_TRUE(session.waitForStoredScore(row.quizName)) << "the stroke left out completes the character";
    EXPECT_EQ(session.storedScore(row.quizName)->wrongAttempts, 0);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TracingHalfWritten);

// Cursive letters are written joined up: the letter written in one stroke, without a lift, is the
// letter (up the stem of an a and back down it, on from the bowl into the stem); a stroke that goes
// off the letter on the way is wiped.
TEST_P(TracingJoinedUp, OneStrokeWritesTheLetter) {
    const JoinedUp& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession session(quizLink(row.quizName));
    ASSERT_TRUE(openTracingQuiz(session, row.quizName, 1.0f));
    ASSERT_NO_FATAL_FAILURE(showCharacter(session, row.setButton, row.next));
    ASSERT_EQ(tracedCharacter(session), row.character);
    auto* quiz = session.currentQuiz();
    ASSERT_NE(quiz, nullptr);
    TraceableSprite* sprite = waitForTracingSprite(session);
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(row.oneGo && row.oneGo->size() == 1u) << "one stroke";

    // A finger's wobble, in proportion to the letter (3 points on the 150-point letters).
    std::mt19937 finger(kRowSeed);
    const float wobble = sprite->getContentSize().height / 50.0f;
    const auto stroke = curiola::test::strokesInWorld(sprite, withWobble(*row.oneGo, 2.0f * wobble, wobble, finger), 8.0f);
    ASSERT_TRUE(session.tracePath(stroke.front(), 1));
    if (row.accepted) {
        ASSERT_TRUE(session.waitForStoredScore(row.quizName)) << "the letter written in one go ends the quiz";
        EXPECT_EQ(session.storedScore(row.quizName)->wrongAttempts, 0);
        return;
    }
    session.step();
    ScreenPixels after;
    ASSERT_TRUE(after.capture(session, "literacy", row.quizName + "_" + row.name));
    // Where the finger went round the bowl, a quarter of the way along, the trace is gone.
    const cocos2d::Vec2 passed = ScreenPixels::pixelOf(stroke.front()[stroke.front().size() / 4]);
    const cocos2d::Color3B ink = TraceableSprite::traceColor();
    const cocos2d::Color4B there = after.at(static_cast<int>(passed.x), static_cast<int>(passed.y));
    EXPECT_GT(ScreenPixels::distance(there, cocos2d::Color4B(ink.r, ink.g, ink.b, 255)), 60) << "the stroke is wiped";
    EXPECT_FALSE(session.waitForStoredScore(row.quizName, 1, 3.0f)) << "a stroke off the letter is not the letter";
    ASSERT_EQ(session.currentQuiz(), quiz) << "the quiz goes on";
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    traceTheCharacter(session);
    ASSERT_TRUE(session.waitForStoredScore(row.quizName)) << "the letter written then ends the quiz";
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TracingJoinedUp);

}  // namespace curiola::games
