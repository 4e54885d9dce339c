// The generic play-through tests: every row of every family's table runs through these.

#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"

#include "framework/QuizBaseLayer.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

// Runs a row's set-up now and its tear-down when the test ends, even when an assertion stops it.
struct RowScope {
    std::function<void()> tearDown;
    RowScope(const std::function<void()>& setUp, std::function<void()> down) : tearDown(std::move(down)) {
        if (setUp) setUp();
    }
    ~RowScope() {
        if (tearDown) tearDown();
    }
};

// Every row starts from the same draws of the program's one generator, so a row plays the same
// layout each run; a row's own set-up may seed it differently.
constexpr uint32_t kRowSeed = 20261213;

// Opens the quiz's link and waits for its first frame and its intro.
::testing::AssertionResult openQuiz(GameSession& session, const std::string& quizName, float settle) {
    if (!session.started()) return ::testing::AssertionFailure() << "the program did not start";
    if (!session.waitUntil([&] { return session.currentQuizName() == quizName; }, 5.0f))
        return ::testing::AssertionFailure() << quizName << " did not open from its link";
    session.wait(settle);
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_P(QuizPlayThrough, SolvedFromItsLinkToTheStoredScore) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const QuizPlay& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    RowScope scope(row.setUp, row.tearDown);
    GameSession session(quizLink(row.quizName));
    ASSERT_TRUE(openQuiz(session, row.quizName, row.settle));
    EXPECT_TRUE(session.screenshot(row.family, rowName(::testing::TestParamInfo<QuizPlay>(row, 0))));

    row.solve(session);
    ASSERT_TRUE(session.waitForStoredScore(row.quizName)) << "no score stored for " << row.quizName;
    const auto score = session.storedScore(row.quizName);
    EXPECT_EQ(score->nQuizPlayed, 1);
    EXPECT_EQ(score->wrongAttempts, 0);
    EXPECT_GE(score->correctAttempts, 1);
    EXPECT_GE(score->stars, row.stars);
    EXPECT_LE(score->stars, score->maxStars);
}

TEST_P(QuizWrongAnswerTest, CountedWithFeedbackAndHomeLeavesWithoutAScore) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const QuizWrongAnswer& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    RowScope scope(row.setUp, row.tearDown);
    GameSession session(quizLink(row.quizName));
    ASSERT_TRUE(openQuiz(session, row.quizName, row.settle));
    session.clearSounds();

    row.answerWrong(session);
    session.wait(0.5f);
    ASSERT_NE(session.currentQuiz(), nullptr) << "a wrong answer does not end the quiz";
    EXPECT_GE(session.currentQuiz()->getWrongAttempts(), 1);
    if (!row.wrongSound.empty()) {
        EXPECT_TRUE(session.soundAskedFor(row.wrongSound)) << row.wrongSound;
    }

    ASSERT_TRUE(session.pressHome());
    EXPECT_TRUE(session.waitUntil([&] { return session.controller() == nullptr; }, 3.0f)) << "home leaves the quiz";
    EXPECT_FALSE(session.storedScore(row.quizName).has_value()) << "a quiz left unfinished stores no score";
}

// Families instantiate these suites; a build without any family rows yet is not an error.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(QuizPlayThrough);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(QuizWrongAnswerTest);

}  // namespace curiola::games
