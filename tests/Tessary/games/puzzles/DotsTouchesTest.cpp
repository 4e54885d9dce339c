// The connect-the-dots quizzes under touches that are not the right stroke, and on data they
// cannot play: a later dot touched first, a touch the system cancels mid-drag, pictures without
// enough dots and sets without objects.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../ScreenPixels.h"
#include "DotsPlay.h"
#include "OneHarnessPerProcess.h"
#include "PuzzleSteps.h"
#include "PlayThrough.h"
#include "base/Log.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "games/puzzles/DotPictureQuiz.h"
#include "games/puzzles/DotToDot.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::Dots::kDotTag;
using QvApp::Quiz::Dots::kRubberBandTag;

const QvApp::Quiz::DotPictureQuiz* dotQuiz(GameSession& s) {
    return dynamic_cast<const QvApp::Quiz::DotPictureQuiz*>(s.currentQuiz());
}

// Both dot quizzes: the first picture of their link, opened from the row seed.
class DotTouches : public ::testing::TestWithParam<std::string> {};

TEST_P(DotTouches, ALaterDotTouchedFirstDoesNothing) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink(GetParam()));
    ASSERT_TRUE(openedAndSettled(s, GetParam()));
    const std::vector<cocos2d::Node*> dots = dotsInLabelOrder(s);
    ASSERT_GE(dots.size(), 3u);
    s.clearSounds();
    ASSERT_TRUE(s.tapNode(dots[1]));
    s.wait(0.5f);
    ASSERT_NE(dotQuiz(s), nullptr);
    EXPECT_FALSE(dotQuiz(s)->dotTrail().started()) << "the second dot does not start the line";
    EXPECT_EQ(dotQuiz(s)->dotTrail().waitingDots().size(), dots.size()) << "no dot is connected";
    EXPECT_FALSE(s.soundAskedFor("number_2") || s.soundAskedFor("alphabet_b")) << "it says nothing";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0) << "nor counts as wrong";
    ASSERT_TRUE(s.tapNode(dots[0]));
    s.wait(0.2f);
    EXPECT_TRUE(dotQuiz(s)->dotTrail().started()) << "the first dot starts it";
    EXPECT_TRUE(s.soundAskedFor("number_1") || s.soundAskedFor("alphabet_a"));
    ASSERT_TRUE(s.pressHome());
    EXPECT_TRUE(s.waitUntil([&] { return s.controller() == nullptr; }, 3.0f)) << "home leaves the quiz";
    EXPECT_FALSE(s.storedScore(GetParam()).has_value()) << "an unfinished picture stores no score";
}

// A touch the system takes away mid-drag ends as a lifted finger: the dot under it is connected
// and the rubber band does not stay on the picture.
TEST_P(DotTouches, ACancelledDragEndsAsALiftedFinger) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink(GetParam()));
    ASSERT_TRUE(openedAndSettled(s, GetParam()));
    const std::vector<cocos2d::Node*> dots = dotsInLabelOrder(s);
    ASSERT_GE(dots.size(), 3u);
    const std::vector<cocos2d::Vec2> stroke = strokeThrough({dots[0], dots[1], dots[2]}, 0.75f * GameSession::kFingerWidth);
    ASSERT_TRUE(s.press(stroke.front(), dots[0]));
    size_t i = 1;
    for (; i < stroke.size() && !(stroke[i] == GameSession::centreOf(dots[1])); ++i) ASSERT_TRUE(s.moveTo(stroke[i]));
    ASSERT_LT(i + 1, stroke.size());
    ASSERT_TRUE(s.moveTo(stroke[i]));  // on the second dot
    ASSERT_TRUE(s.moveTo(stroke[i + 1]));  // on the way to the third: the rubber band follows
    ASSERT_NE(s.currentQuiz()->getChildByTag(kRubberBandTag), nullptr) << "a rubber band follows the finger";
    s.harness().touchCancel(stroke[i + 1]);
    s.step();
    EXPECT_EQ(s.currentQuiz()->getChildByTag(kRubberBandTag), nullptr) << "no rubber band stays behind";
    EXPECT_EQ(dotQuiz(s)->dotTrail().waitingDots().size(), dots.size() - 2) << "two dots connected";
    // The child goes on from the third dot with a new stroke and finishes the picture.
    const std::vector<cocos2d::Node*> rest(dots.begin() + 1, dots.end());
    ASSERT_TRUE(s.tracePath(strokeThrough(rest, 0.75f * GameSession::kFingerWidth), 1, dots[1]));
    EXPECT_TRUE(dotQuiz(s)->dotTrail().finished());
    // The dot quizzes end with the picture; the others go on to their letter or colours.
    if (GetParam() == "ConnectTheDots" || GetParam() == "ConnectTheDotsV2") {
        EXPECT_TRUE(s.waitForStoredScore(GetParam()));
    }
}

// A joined dot sparkles where the line reached it; nothing of the sparkle spreads over the rest of
// the window (no dark blobs drifting over the sky).
TEST(DotSparkle, StaysNearTheDotsItCelebrates) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink("ConnectTheDots"));
    ASSERT_TRUE(openedAndSettled(s, "ConnectTheDots"));
    const std::vector<cocos2d::Node*> dots = dotsInLabelOrder(s);
    ASSERT_GE(dots.size(), 3u);
    ASSERT_TRUE(s.tapNode(dots[0]));
    s.wait(0.5f);
    ScreenPixels before;
    ASSERT_TRUE(before.capture(s, "puzzles", "ConnectTheDots_beforeSparkle"));
    ASSERT_TRUE(s.tracePath(strokeThrough({dots[0], dots[1]}, 0.75f * GameSession::kFingerWidth), 1, dots[0]));
    ASSERT_EQ(dotQuiz(s)->dotTrail().waitingDots().size(), dots.size() - 2) << "the second dot is joined";
    // Near is within three fingers of the line from the first dot to the second, and of the third
    // dot, which pulses now.
    const float near = 3 * GameSession::kFingerWidth * ScreenPixels::pixelsPerPoint();
    const cocos2d::Vec2 a = ScreenPixels::pixelOf(GameSession::centreOf(dots[0]));
    const cocos2d::Vec2 b = ScreenPixels::pixelOf(GameSession::centreOf(dots[1]));
    const cocos2d::Vec2 c = ScreenPixels::pixelOf(GameSession::centreOf(dots[2]));
    auto isNear = [&](const cocos2d::Vec2& p) {
        const cocos2d::Vec2 ab = b - a;
        const float t = ab.lengthSquared() > 0 ? std::clamp((p - a).dot(ab) / ab.lengthSquared(), 0.0f, 1.0f) : 0.0f;
        return p.distance(a + ab * t) < near || p.distance(c) < near;
    };
    for (int shot = 1; shot <= 3; ++shot) {
        s.wait(1.0f);
        ScreenPixels after;
        ASSERT_TRUE(after.capture(s, "puzzles", "ConnectTheDots_afterSparkle"));
        int changed = 0;
        for (int y = 0; y < after.height(); y += 3)
            for (int x = 0; x < after.width(); x += 3) {
                if (isNear(cocos2d::Vec2(static_cast<float>(x), static_cast<float>(y)))) continue;
                const cocos2d::Color4B p = before.at(x, y), q = after.at(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
            }
        EXPECT_EQ(changed, 0) << shot << " s after the dot: pixels away from the dots changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, DotTouches,
                         ::testing::Values("ConnectTheDots", "ConnectTheDotsV2", "ConnectTheDotsAndTraceQuiz",
                                           "ConnectTheDotsAndFillColorQuiz"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

struct DotDataRule {
    std::string name;
    std::string quizName;
    std::string objectSrc;  // every set of the quiz takes it
    std::string logged;     // what the one log line says
    std::string colourFile = "";  // when set, every set's colour file ("customKey3")
};

void PrintTo(const DotDataRule& row, std::ostream* os) { *os << row.name; }

class DotDataRules : public ::testing::TestWithParam<DotDataRule> {};

TEST_P(DotDataRules, TheQuizIsSkippedWithOneLogLineAndNoScore) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const DotDataRule& row = GetParam();
    GameSession s("");
    ASSERT_TRUE(s.started());
    QvApp::Quiz::QuizData* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData(row.quizName);
    ASSERT_TRUE(data && !data->sets.empty()) << "fixture";
    for (auto& set : data->sets) {
        set->objectSrc = row.objectSrc;
        if (!row.colourFile.empty()) set->customKey3 = row.colourFile;
    }
    std::vector<std::string> lines;
    cocos2d::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    QvApp::Services::Navigator::navigateToUri(quizLink(row.quizName));
    s.wait(2.0f);
    cocos2d::setLogSink(nullptr);
    EXPECT_NE(s.currentQuizName(), row.quizName) << "a picture that cannot be played is not left open";
    EXPECT_FALSE(s.storedScore(row.quizName).has_value());
    int told = 0;
    for (const std::string& line : lines) told += line.find(row.logged) != std::string::npos;
    EXPECT_EQ(told, 1) << "one line says why";
    ASSERT_TRUE(s.started()) << "the program runs on";
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, DotDataRules,
    ::testing::Values(
        // Number cards are smaller than the dot spacing: their outline gives one dot.
        DotDataRule{"ConnectTheDotsWithAOneDotPicture", "ConnectTheDots", "number_set17", "fewer than two"},
        DotDataRule{"ConnectTheDotsV2WithAOneDotPicture", "ConnectTheDotsV2", "number_set17", "fewer than two"},
        DotDataRule{"ConnectTheDotsWithNoObjects", "ConnectTheDots", "no_such_set", "no objects"},
        DotDataRule{"ConnectTheDotsV2WithNoObjects", "ConnectTheDotsV2", "no_such_set", "no objects"},
        DotDataRule{"ConnectTheDotsAndTraceQuizWithNoObjects", "ConnectTheDotsAndTraceQuiz", "no_such_set", "no objects"},
        // Digits start with no letter: there is no letter picture to trace.
        DotDataRule{"ConnectTheDotsAndTraceQuizWithNoLetterPicture", "ConnectTheDotsAndTraceQuiz", "number_set17",
                    "no letter picture"},
        // The sky's pictures have no drawing in the colour file.
        DotDataRule{"ConnectTheDotsAndFillColorQuizWithNoColourObject", "ConnectTheDotsAndFillColorQuiz", "dots_sky",
                    "has no object of"},
        DotDataRule{"ConnectTheDotsAndFillColorQuizWithAMissingColourFile", "ConnectTheDotsAndFillColorQuiz",
                    "dots_colouring_sea", "cannot be played", "NoSuchColourFile"},
        // A colouring page's file: its objects say no picture's name.
        DotDataRule{"ConnectTheDotsAndFillColorQuizWithAnotherQuizsColourFile", "ConnectTheDotsAndFillColorQuiz",
                    "dots_colouring_sea", "has no object of", "ColorTheObjectsQuiz"}),
    [](const ::testing::TestParamInfo<DotDataRule>& info) { return info.param.name; });

}  // namespace

}  // namespace curiola::games
