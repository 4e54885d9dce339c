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

// Opens the quiz's link and waits for its first frame and its intro.
::testing::AssertionResult openQuiz(GameSession& session, const std::string& quizName, float settle) {
    if (!session.started()) return ::testing::AssertionFailure() << "the program did not start";
    if (!session.waitUntil([&] { return session.currentQuizName() == quizName; }, 5.0f))
        return ::testing::AssertionFailure() << quizName << " did not open from its link";
    session.wait(settle);
    return ::testing::AssertionSuccess();
}

}  // namespace

const char* endingName(Ending ending) {
    switch (ending) {
        case Ending::Score: return "score";
        case Ending::FreePlayLeftByHome: return "free play left by home";
        case Ending::FreePlayLeftByNext: return "free play left by next";
        case Ending::PageLeftByHome: return "page left by home";
        case Ending::PageLeftBySkip: return "page left by skip";
        case Ending::Activity: return "activity";
    }
    return "";
}

void PrintTo(const QuizPlay& row, std::ostream* os) { *os << row.quizName << ", " << endingName(row.ending); }

QuizPlay leftByButton(const std::string& quiz, const std::string& family, Step use, Ending ending) {
    QuizPlay row(quiz, family, std::move(use), 0);
    row.ending = ending;
    const bool home = ending == Ending::FreePlayLeftByHome || ending == Ending::PageLeftByHome;
    row.name = quiz + (home ? "_home" : ending == Ending::PageLeftBySkip ? "_skip" : "_next");
    return row;
}

QuizPlay activityPlay(const std::string& nodeKey, const std::string& group, Step solve, Step endState, uint32_t seed) {
    QuizPlay row(nodeKey, group, std::move(solve), 0);
    row.ending = Ending::Activity;
    row.endState = std::move(endState);
    row.seed = seed;
    const auto dot = nodeKey.find('.');
    row.name = dot == std::string::npos ? nodeKey : nodeKey.substr(dot + 1);
    return row;
}

QuizPlay traced(const std::string& quiz, const std::string& family, Step solve) {
    QuizPlay row(quiz, family, std::move(solve), 1);
    row.countsAttempts = false;
    return row;
}

namespace {

// The score the play stored, as the row's ending asks.
void expectTheScore(GameSession& session, const QuizPlay& row, int complexity) {
    ASSERT_TRUE(session.waitForStoredScore(row.quizName)) << "no score stored for " << row.quizName;
    const auto score = session.storedScore(row.quizName);
    EXPECT_EQ(score->nQuizPlayed, 1);
    EXPECT_EQ(score->wrongAttempts, 0);
    if (row.countsAttempts) {
        EXPECT_GE(score->correctAttempts, 1);
    } else {
        EXPECT_EQ(score->correctAttempts, 0) << "the play counts no attempt";
        // With no attempts the stars come from the time alone: within 5 s per level of complexity 3,
        // within 10 s 2, else 1.
        const int seconds = score->totalTimeSpent;
        EXPECT_EQ(score->stars, seconds <= 5 * complexity ? 3 : seconds <= 10 * complexity ? 2 : 1) << seconds << " s";
    }
    EXPECT_GE(score->stars, row.stars);
    EXPECT_LE(score->stars, score->maxStars);
}

// The play never ends by itself; the row's button leaves it and nothing is stored.
void expectLeftByTheButton(GameSession& session, const QuizPlay& row, QvApp::Quiz::QuizBaseLayer* play) {
    session.skipWaiting(10.0f);
    ASSERT_EQ(session.currentQuiz(), play) << "the play never ends by itself";
    EXPECT_FALSE(session.storedScore(row.quizName).has_value()) << "nothing is stored while playing";
    switch (row.ending) {
        case Ending::FreePlayLeftByHome:
        case Ending::PageLeftByHome:
            ASSERT_TRUE(session.pressHome());
            EXPECT_TRUE(session.waitUntil([&] { return session.controller() == nullptr; }, 3.0f)) << "home leaves";
            break;
        case Ending::FreePlayLeftByNext:
        case Ending::PageLeftBySkip: {
            // The button comes in late and becomes active a while after.
            for (float waited = 0; waited < 30.0f && !session.find("nextButton"); waited += 0.5f) session.skipWaiting(0.5f);
            session.skipWaiting(3.0f);
            ASSERT_TRUE(session.tapNode("nextButton"));
            if (row.ending == Ending::PageLeftBySkip) {
                EXPECT_TRUE(session.waitUntil(
                    [&] { return session.currentQuiz() && !session.find("playLeft"); }, 3.0f))
                    << "skip loads the page again";
                EXPECT_EQ(session.currentQuizName(), row.quizName);
            } else {
                EXPECT_TRUE(session.waitUntil([&] { return !session.find("playLeft"); }, 3.0f)) << "next leaves";
            }
            break;
        }
        case Ending::Score:
        case Ending::Activity:
            break;
    }
    session.wait(0.5f);  // nothing of the play outlives it
    EXPECT_FALSE(session.storedScore(row.quizName).has_value()) << "a play left by a button stores no result";
}

// An activity stores no score: it is played through by touch and its end state checked.
void playTheActivity(const QuizPlay& row) {
    GameSession session(nodeLink(row.quizName), row.windowWidth, row.windowHeight);
    ASSERT_TRUE(session.started()) << "the program did not start";
    session.wait(row.settle);
    ASSERT_TRUE(row.solve && row.endState) << row.quizName;
    row.solve(session);
    if (::testing::Test::HasFatalFailure()) return;
    row.endState(session);
}

}  // namespace

TEST_P(QuizPlayThrough, PlayedFromItsLinkToItsEnd) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const QuizPlay& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(row.seed);
    RowScope scope(row.setUp, row.tearDown);
    if (row.ending == Ending::Activity) {
        playTheActivity(row);
        return;
    }
    GameSession session(quizLink(row.quizName) + row.linkQuery);
    ASSERT_TRUE(openQuiz(session, row.quizName, row.settle));
    const std::string name = rowName(::testing::TestParamInfo<QuizPlay>(row, 0));
    EXPECT_TRUE(session.screenshot(row.family, name + "_opened"));
    EXPECT_EQ(textsOutOfPlace(session), "") << "every text fits its bubble, card or board, clear of the buttons";
    QvApp::Quiz::QuizBaseLayer* play = session.currentQuiz();
    ASSERT_NE(play, nullptr);
    const int complexity = play->getComplexity();
    if (row.ending != Ending::Score) play->setName("playLeft");  // a page loaded again may take the same address

    row.solve(session);
    if (::testing::Test::HasFatalFailure()) return;
    if (row.ending == Ending::Score)
        expectTheScore(session, row, complexity);
    else
        expectLeftByTheButton(session, row, play);
}

TEST_P(QuizWrongAnswerTest, CountedWithFeedbackAndHomeLeavesWithoutAScore) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const QuizWrongAnswer& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    RowScope scope(row.setUp, row.tearDown);
    GameSession session(quizLink(row.quizName) + row.linkQuery);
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
