// A run of quizzes from the scene URI to the stored score record, played with touches in the
// headless program. The quizzes are the fixture quiz of QuizFixture.h (one right and one wrong answer)
// put in through the controller's layer-creator seam under real catalogue names.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "Configuration.h"
#include "HeadlessHarness.h"
#include "OneHarnessPerProcess.h"
#include "QuizFixture.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizBaseScene.h"
#include "framework/QuizController.h"
#include "framework/QuizManager.h"
#include "framework/ScoreRecord.h"
#include "2d/Label.h"
#include "pages/ScoreboardLayer.h"
#include "pages/StickerBoard2Layer.h"
#include "services/AppManager.h"
#include "utils/Utilities.h"

using namespace cocos2d;
using QvApp::HeadlessHarness;
using QvApp::Quiz::QuizBaseLayer;
using QvApp::Quiz::QuizController;
using QvApp::Quiz::QuizLaunchInfo;

namespace {

const char* const kA = "ColorTheObjects";
const char* const kB = "ColorTheObjectsQuizV2";
const char* const kC = "ColorTheObjectsQuizV3";

using Mode = curiola::test::FixtureMode;
using InstallFixture = curiola::test::InstallFixtureQuiz;
std::map<std::string, Mode>& modes() { return curiola::test::fixtureModes(); }

// The app's configuration with another scoreboard cadence.
class CadenceConfig : public QvApp::Common::Configuration {
public:
    explicit CadenceConfig(int n) : _n(n) {}
    int getScoreboardSkipQuizCount() override { return _n; }

private:
    int _n;
};

std::string sceneUri(const std::string& query) { return "appprotocol://scene/?id=PlayGroundPage&" + query; }

class QuizFlowTest : public ::testing::Test {
protected:
    void SetUp() override { SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS(); }
    // Opens the scene URI; set modes() first for quizzes that are not to be played normally.
    void start(const std::string& uri) {
        HeadlessHarness::Options options;
        options.uri = uri;
        harness = std::make_unique<HeadlessHarness>(options);
        ASSERT_TRUE(harness->started());
        harness->step(2);
    }
    void TearDown() override {
        harness.reset();
        modes().clear();
    }

    QuizController* controller() const {
        auto* scene = dynamic_cast<QvApp::Scenes::QuizBaseScene*>(harness->runningScene());
        return scene ? scene->getController() : nullptr;
    }
    std::string currentQuiz() const {
        QuizController* c = controller();
        return c && c->getCurrentLayer() ? c->getCurrentLayer()->getOwnLaunchInfo().quizName : std::string();
    }
    void tap(const std::string& selector) {
        Node* node = harness->find(selector);
        ASSERT_NE(node, nullptr) << selector;
        harness->tapNode(node);
    }
    // Plays the current quiz: `wrong` wrong taps, then the right answer.
    void play(int wrong = 0) {
        for (int i = 0; i < wrong; ++i) tap("fixtureWrong");
        tap("fixtureRight");
    }
    QvApp::Quiz::AppScoreRecord record() const {
        QvApp::Quiz::AppScoreRecord r;
        const std::string text = harness->userKey(QvApp::Quiz::QuizManager::ScoreRecordKey);
        if (!text.empty()) {
            EXPECT_TRUE(QvApp::Quiz::AppScoreRecord::parse(text, r)) << text;
        }
        return r;
    }
    int played(const std::string& quiz) const {
        auto r = record();
        auto it = r.quizList.find(quiz);
        return it == r.quizList.end() ? 0 : it->second.nQuizPlayed;
    }
    // The clap, 2 s, the scoreboard: after this the board is up (when it is due).
    void waitForBoard() { harness->stepSeconds(0.5f + 2.0f + 0.2f); }
    // The board's reveal ends 3.3 s after it came; then a tap continues.
    void continueFromScoreboard() {
        harness->stepSeconds(3.4f);
        harness->tap(Vec2(20, 20));
        harness->step(2);
    }

    InstallFixture fixture;
    std::unique_ptr<HeadlessHarness> harness;
};

TEST_F(QuizFlowTest, OneQuizFromUriToStoredScoreAndScoreboard) {
    start(sceneUri(std::string("q1={id=") + kA + "}"));
    ASSERT_NE(controller(), nullptr);
    EXPECT_EQ(currentQuiz(), kA);
    EXPECT_NE(harness->find("quizLayer"), nullptr);
    EXPECT_NE(harness->find("NavigationMenu"), nullptr);

    play(/*wrong=*/1);
    const auto r = record();
    ASSERT_EQ(r.quizList.count(kA), 1u) << "recorded as soon as the quiz ends";
    const auto& entry = r.quizList.at(kA);
    EXPECT_EQ(entry.nQuizPlayed, 1);
    EXPECT_EQ(entry.correctAttempts, 1);
    EXPECT_EQ(entry.wrongAttempts, 1);
    EXPECT_EQ(entry.stars, 3);  // score 50 x 1.0 + 5 x (1 - 1) = 50 of 50
    EXPECT_EQ(entry.maxStars, 3);
    EXPECT_NE(harness->userKey(QvApp::Quiz::QuizManager::ScoreRecordKey).find("\n    "), std::string::npos)
        << "stored pretty-printed";

    waitForBoard();
    Node* board = harness->find("scoreboardLayer");
    ASSERT_NE(board, nullptr) << "cadence 1: a scoreboard after every quiz";
    EXPECT_EQ(board->getTag(), 9013);
    harness->tap(Vec2(20, 20));  // during the reveal: ignored
    harness->step(2);
    EXPECT_NE(harness->find("scoreboardLayer"), nullptr);

    QvApp::Quiz::QuizInfo* info = QvApp::Quiz::QuizManager::getInstance()->getQuizInfo(kA);
    ASSERT_NE(info, nullptr);
    const int setIndexBefore = info->setIndex;
    continueFromScoreboard();  // the tap lands on the finished quiz's home button under the board
    EXPECT_EQ(harness->find("scoreboardLayer"), nullptr);
    EXPECT_EQ(currentQuiz(), kA) << "a one-quiz list starts over";
    EXPECT_EQ(info->setIndex, setIndexBefore + 1);
    ASSERT_NE(controller(), nullptr);
    ASSERT_NE(controller()->getCurrentLayer(), nullptr);
    EXPECT_TRUE(controller()->getCurrentLayer()->getOwnLaunchInfo().completed);
    EXPECT_FALSE(controller()->getCurrentLayer()->getOwnLaunchInfo().skipped);
    EXPECT_EQ(played(kA), 1) << "nothing more is recorded until the next quiz ends";
}

TEST_F(QuizFlowTest, SeveralQuizzesPlayInOrderSkipRecordsNothingAndTheListWraps) {
    // An unknown id under q3 is left out without ending the list.
    start(sceneUri(std::string("q1={id=") + kA + "}&q2={id=" + kB + "}&q3={id=NoSuchQuiz}&q4={id=" + kC + "}"));
    ASSERT_NE(controller(), nullptr);
    ASSERT_EQ(controller()->getQuizList().size(), 3u);
    EXPECT_EQ(controller()->getQuizList()[2]->id, kC);

    EXPECT_EQ(currentQuiz(), kA);
    play();
    waitForBoard();
    continueFromScoreboard();
    EXPECT_EQ(currentQuiz(), kB);
    ASSERT_NE(controller()->getCurrentLayer(), nullptr);
    EXPECT_EQ(controller()->getCurrentLayer()->getLaunchInfo()->linkSet, "") << "the link names no set for a later quiz";
    play();
    waitForBoard();
    continueFromScoreboard();
    EXPECT_EQ(currentQuiz(), kC);

    tap("nextButton");  // skip C
    harness->step(2);
    ASSERT_NE(controller(), nullptr);
    EXPECT_EQ(currentQuiz(), kA) << "after the last quiz comes the first";
    ASSERT_NE(controller()->getCurrentLayer(), nullptr);
    EXPECT_TRUE(controller()->getCurrentLayer()->getOwnLaunchInfo().skipped);
    EXPECT_FALSE(controller()->getCurrentLayer()->getOwnLaunchInfo().completed);
    EXPECT_EQ(played(kA), 1);
    EXPECT_EQ(played(kB), 1);
    EXPECT_EQ(played(kC), 0) << "a skipped quiz is not recorded";
}

TEST_F(QuizFlowTest, QuitLeavesForHomeWithoutARecord) {
    start(sceneUri(std::string("q1={id=") + kA + "}"));
    ASSERT_EQ(currentQuiz(), kA);
    tap("fixtureWrong");
    tap("homeButton");
    harness->step(3);
    EXPECT_EQ(harness->find("quizLayer"), nullptr);
    EXPECT_EQ(dynamic_cast<QvApp::Scenes::QuizBaseScene*>(harness->runningScene()), nullptr) << "the quiz scene is gone";
    EXPECT_EQ(played(kA), 0);
}

TEST_F(QuizFlowTest, EveryThirdQuizEarnsAStickerOnTheRewardBoardInsteadOfTheScoreboard) {
    start(sceneUri(std::string("q1={id=") + kA + "}&q2={id=" + kB + "}"));
    for (int i = 0; i < 2; ++i) {
        play();
        waitForBoard();
        ASSERT_NE(harness->find("scoreboardLayer"), nullptr) << "quiz " << i + 1;
        continueFromScoreboard();
    }
    play();  // the third counted quiz: a sticker is due
    waitForBoard();
    EXPECT_EQ(harness->find("scoreboardLayer"), nullptr);
    auto* board = dynamic_cast<QvApp::Quiz::StickerBoard2Layer*>(
        harness->runningScene()->getChildByTag(QvApp::Quiz::StickerBoard2Layer::NodeTag));
    ASSERT_NE(board, nullptr) << "the sticker reward board is on the running scene";
    // Stickers whose picture cannot be loaded are not offered; the next button then leads on at once.
    if (!board->getChoiceStickers().empty()) {
        harness->tapNode(board->getChoiceStickers()[0]);
        harness->stepSeconds(2.0f);
    }
    ASSERT_NE(board->getNextButton(), nullptr);
    harness->tapNode(board->getNextButton());
    harness->step(3);
    EXPECT_EQ(harness->runningScene()->getChildByTag(QvApp::Quiz::StickerBoard2Layer::NodeTag), nullptr);
    EXPECT_EQ(currentQuiz(), kB) << "the board's next button goes on to the next quiz";
    EXPECT_EQ(played(kA) + played(kB), 3);
}

// Each case runs in its own process (one harness per process).
struct CadenceCase {
    int cadence;
    std::vector<bool> boardAfter;  // per finished quiz
};
class QuizFlowCadenceTest : public QuizFlowTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(QuizFlowCadenceTest, ScoreboardComesEveryNthQuiz) {
    const CadenceCase& c = GetParam();
    CadenceConfig config(c.cadence);  // outlives the harness
    start(sceneUri(std::string("q1={id=") + kA + "}&q2={id=" + kB + "}"));
    QvApp::Services::AppManager::get()->setConfigInstance(&config);
    for (size_t i = 0; i < c.boardAfter.size(); ++i) {
        const std::string quiz = currentQuiz();
        ASSERT_FALSE(quiz.empty());
        play();
        waitForBoard();
        EXPECT_EQ(harness->find("scoreboardLayer") != nullptr, c.boardAfter[i]) << "after quiz " << i + 1;
        if (c.boardAfter[i])
            continueFromScoreboard();
        else
            harness->stepSeconds(2.2f);  // the praise, 2 s, then the next quiz by itself
        EXPECT_NE(currentQuiz(), quiz) << "the next quiz is loaded after quiz " << i + 1;
    }
    harness.reset();
}

// N = 2: the board after the 2nd quiz only; N = 0 is taken as 1 (no division by zero).
INSTANTIATE_TEST_SUITE_P(Cadences, QuizFlowCadenceTest,
                         ::testing::Values(CadenceCase{2, {false, true}}, CadenceCase{0, {true, true}}),
                         [](const ::testing::TestParamInfo<CadenceCase>& info) {
                             return "Every" + std::to_string(info.param.cadence);
                         });

class QuizFlowUnplayableTest : public QuizFlowTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(QuizFlowUnplayableTest, IsSkippedNotScored) {
    modes()[kA] = GetParam();
    start(sceneUri(std::string("q1={id=") + kA + "}&q2={id=" + kB + "}"));
    harness->step(2);
    QvApp::Quiz::QuizInfo* info = QvApp::Quiz::QuizManager::getInstance()->getQuizInfo(kA);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->setIndex, 1) << "counted as a skipped play";
    EXPECT_EQ(currentQuiz(), kB) << "the next quiz is played instead";
    EXPECT_EQ(played(kA), 0) << "no result for a quiz that could not be played";
    EXPECT_EQ(harness->find("scoreboardLayer"), nullptr);
    play();
    EXPECT_EQ(played(kB), 1);
    EXPECT_EQ(played(kA), 0);
}

// Init answers false; an older quiz's level complete inside its init; a failure reported after init.
INSTANTIATE_TEST_SUITE_P(Modes, QuizFlowUnplayableTest,
                         ::testing::Values(Mode::FailInit, Mode::CompleteInInit, Mode::FailAfterInit),
                         [](const ::testing::TestParamInfo<Mode>& info) -> std::string {
                             switch (info.param) {
                                 case Mode::FailInit: return "InitAnswersFalse";
                                 case Mode::CompleteInInit: return "CompletesInsideInit";
                                 default: return "FailsAfterInit";
                             }
                         });

// How a child leaves the scoreboard once its reveal is over: a tap anywhere, or the back key. Either
// way the run goes on to the next quiz; the back key is the board's, not the page's, so it does
// not take the child home as well.
struct LeaveBoardCase {
    const char* name;
    void (*leave)(HeadlessHarness&);
};
void PrintTo(const LeaveBoardCase& c, std::ostream* os) { *os << c.name; }
class QuizFlowLeaveBoardTest : public QuizFlowTest, public ::testing::WithParamInterface<LeaveBoardCase> {};

TEST_P(QuizFlowLeaveBoardTest, GoesOnToTheNextQuiz) {
    start(sceneUri(std::string("q1={id=") + kA + "}&q2={id=" + kB + "}"));
    ASSERT_EQ(currentQuiz(), kA);
    play();
    waitForBoard();
    ASSERT_NE(harness->find("scoreboardLayer"), nullptr);
    harness->stepSeconds(3.4f);  // the reveal
    GetParam().leave(*harness);
    harness->step(3);
    EXPECT_EQ(harness->find("scoreboardLayer"), nullptr) << "the board is gone";
    ASSERT_NE(dynamic_cast<QvApp::Scenes::QuizBaseScene*>(harness->runningScene()), nullptr)
        << "still in the run of quizzes, not at home";
    EXPECT_EQ(currentQuiz(), kB);
    EXPECT_EQ(played(kA), 1);
}

// A tap on the board's face just where one of its balloons rises behind it: the child meant "go on".
void tapTheFaceWithABalloonBehindIt(HeadlessHarness& h) {
    auto* board = dynamic_cast<QvApp::Quiz::ScoreboardLayer*>(h.find("scoreboardLayer"));
    ASSERT_NE(board, nullptr);
    Vec2 at;
    auto balloonBehind = [&] {
        for (const char* balloon : {"balloon_1", "balloon_2", "balloon_3"})
            if (Node* b = h.find(balloon); b && board->isOnFace(HeadlessHarness::centreOf(b))) {
                at = HeadlessHarness::centreOf(b);
                return true;
            }
        return false;
    };
    for (int frame = 0; frame < 15 * 60 && !balloonBehind(); ++frame) h.step();
    ASSERT_TRUE(balloonBehind()) << "no balloon rose behind the board's face in 15 s";
    h.tap(at);
}

INSTANTIATE_TEST_SUITE_P(Ways, QuizFlowLeaveBoardTest,
                         ::testing::Values(LeaveBoardCase{"TapAnywhere", [](HeadlessHarness& h) { h.tap(Vec2(20, 20)); }},
                                           LeaveBoardCase{"BackKey", [](HeadlessHarness& h) { h.pressBack(); }},
                                           LeaveBoardCase{"TapOnTheFaceWithABalloonBehindIt", tapTheFaceWithABalloonBehindIt}),
                         [](const ::testing::TestParamInfo<LeaveBoardCase>& info) { return std::string(info.param.name); });

TEST_F(QuizFlowTest, WhenNoQuizOfTheListCanBePlayedTheRunGoesHome) {
    modes()[kA] = Mode::FailInit;
    start(sceneUri(std::string("q1={id=") + kA + "}"));
    harness->step(2);
    EXPECT_EQ(harness->find("quizLayer"), nullptr);
    EXPECT_EQ(dynamic_cast<QvApp::Scenes::QuizBaseScene*>(harness->runningScene()), nullptr);
    EXPECT_EQ(played(kA), 0);
}

}  // namespace
