// The play-through table pattern on the fixture quiz (GameFixtureQuiz.h): the rows a family writes
// for its quizzes look like these, with the fixture seam left out. The fixture opens under the
// catalogue name of key 103, which has no quiz class of its own.

#include "OneHarnessPerProcess.h"
#include "GameFixtureQuiz.h"
#include "PlayThrough.h"

namespace curiola::games {

namespace {

const char* const kOpenedAs = "ScratchTheItems";

std::shared_ptr<InstallGameFixtureQuiz>& installed() {
    static std::shared_ptr<InstallGameFixtureQuiz> fixture;
    return fixture;
}
void install() { installed() = std::make_shared<InstallGameFixtureQuiz>(); }
void uninstall() { installed().reset(); }

// The whole quiz, as a child solves it, with the shared steps.
void solveFixture(GameSession& session) {
    ASSERT_TRUE(session.tapNode("fixtureRight"));
    ASSERT_TRUE(session.dragInto("fixturePiece", "fixtureHole"));
    ASSERT_TRUE(session.waitForNode("fixtureTrace"));
    session.tracePath(GameSession::toScene(session.find("fixtureTrace"), fixtureTracePath()));
}

QuizPlay fixturePlay() {
    QuizPlay row(kOpenedAs, "fixture", solveFixture);
    row.name = "GameFixtureQuiz";
    row.settle = 0.2f;
    row.setUp = install;
    row.tearDown = uninstall;
    return row;
}

QuizWrongAnswer fixtureWrong(const std::string& kind, Step answerWrong) {
    QuizWrongAnswer row(kOpenedAs, "fixture", std::move(answerWrong), kFixtureWrongSound);
    row.name = "GameFixtureQuiz_" + kind;
    row.settle = 0.2f;
    row.setUp = install;
    row.tearDown = uninstall;
    return row;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Fixture, QuizPlayThrough, ::testing::Values(fixturePlay()), rowName<QuizPlay>);

INSTANTIATE_TEST_SUITE_P(
    Fixture, QuizWrongAnswerTest,
    ::testing::Values(fixtureWrong("tap", [](GameSession& s) { ASSERT_TRUE(s.tapNode("fixtureWrong")); }),
                      fixtureWrong("drag",
                                   [](GameSession& s) {
                                       // dropped well away from the hole
                                       s.dragNode(s.find("fixturePiece"), {300, 60});
                                   }),
                      fixtureWrong("trace",
                                   [](GameSession& s) {
                                       // the stroke stops short of the last checkpoint
                                       auto path = GameSession::toScene(s.find("fixtureTrace"), fixtureTracePath());
                                       path.pop_back();
                                       s.tracePath(path);
                                   })),
    rowName<QuizWrongAnswer>);

// The harness's own additions the steps rest on: a cancelled touch and the sounds asked for.
TEST(GameSteps, ACancelledDragPutsThePieceBackWithoutAnAttemptAndSoundsAreSeen) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    InstallGameFixtureQuiz fixture;
    GameSession session(quizLink(kOpenedAs));
    ASSERT_TRUE(session.waitUntil([&] { return session.currentQuizName() == kOpenedAs; }));
    auto* quiz = dynamic_cast<GameFixtureQuiz*>(session.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* piece = session.waitForNode("fixturePiece");
    ASSERT_NE(piece, nullptr);
    const cocos2d::Vec2 home = piece->getPosition();

    auto& harness = session.harness();
    const cocos2d::Vec2 from = GameSession::centreOf(piece);
    harness.touchDown(from);
    harness.touchMove(from + cocos2d::Vec2(100, 50));
    EXPECT_FALSE(piece->getPosition().equals(home)) << "the piece follows the finger";
    harness.touchCancel(from + cocos2d::Vec2(100, 50));
    EXPECT_TRUE(piece->getPosition().equals(home));
    EXPECT_EQ(quiz->getWrongAttempts(), 0) << "a cancelled drag is no answer";
    EXPECT_FALSE(quiz->placed());
    EXPECT_FALSE(session.soundAskedFor(kFixtureWrongSound));

    // The finger is free again: the next drag lands.
    ASSERT_TRUE(session.dragInto("fixturePiece", "fixtureHole"));
    EXPECT_TRUE(quiz->placed());
    ASSERT_TRUE(session.tapNode("fixtureWrong"));
    EXPECT_TRUE(session.soundAskedFor(kFixtureWrongSound));
    session.clearSounds();
    EXPECT_FALSE(session.soundAskedFor(kFixtureWrongSound));
    EXPECT_EQ(session.waitForNode("noSuchNode", 0.2f), nullptr);
}

}  // namespace curiola::games
