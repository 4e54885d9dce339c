// Play-through rows of the tracing boards: each board opened from its link, its character traced
// along its stroke path by a finger, to the stored score; a scribble off the path is refused.

#include "LiteracyRows.h"
#include "TracingPlay.h"
#include "TracingTables.h"

#include "controls/TraceableSprite.h"
#include "framework/AttributeQuizBaseSprite.h"

namespace curiola::games {

namespace {

const char* const kFamily = "literacy";

// A mid-game frame: the character just traced, repainted in dots, before the quiz ends.
void shoot(GameSession& session, const std::string& name) {
    session.step();
    EXPECT_TRUE(session.screenshot(kFamily, name));
}

// One character on the board: one stroke along its path.
Step traceBoard(const std::string& quizName) {
    return [quizName](GameSession& session) {
        QvApp::Controls::TraceableSprite* sprite = waitForTracingSprite(session);
        ASSERT_NE(sprite, nullptr);
        traceAlongPath(session, sprite);
        shoot(session, quizName);
    };
}

// The blackboard: one stroke, then the candies pop up on the character, jump onto the monster as
// it is drawn and are eaten: none stays behind for the scoreboard.
void traceBlackboard(GameSession& session) {
    QvApp::Controls::TraceableSprite* sprite = waitForTracingSprite(session);
    ASSERT_NE(sprite, nullptr);
    traceAlongPath(session, sprite);
    session.wait(0.7f);
    EXPECT_TRUE(session.screenshot(kFamily, "LearnToWriteV3"));
    ASSERT_FALSE(session.findAll("candy").empty()) << "candies pop up on the traced character";

    session.wait(1.4f);  // a second on the character, a second's jump
    cocos2d::Node* monster = session.find("game_character_monster");
    ASSERT_NE(monster, nullptr);
    const cocos2d::Rect drawn = screenBox(monster);
    for (cocos2d::Node* candy : session.findAll("candy")) {
        const cocos2d::Vec2 at = GameSession::centreOf(candy);
        EXPECT_TRUE(drawn.containsPoint(at)) << "a candy lands at (" << at.x << ", " << at.y << "), off the monster ("
                                             << drawn.getMinX() << ".." << drawn.getMaxX() << ", " << drawn.getMinY()
                                             << ".." << drawn.getMaxY() << ")";
    }
    session.skipWaitingUntil([&] { return session.find("scoreboardLayer") != nullptr; }, 8.0f);
    EXPECT_TRUE(session.findAll("candy").empty()) << "an eaten candy stays on the screen";
}

// The picture tracing quiz: strokes over the outline until more than 95 percent of it is traced.
void traceOutlineToTheEnd(GameSession& session) {
    QvApp::Quiz::AttributeQuizBaseSprite* outline = nullptr;
    ASSERT_TRUE(session.waitUntil([&] { return (outline = outlineToTrace(session)) != nullptr; }, 2.0f));
    traceOutline(session, outline);
    EXPECT_TRUE(session.screenshot(kFamily, "LearnToTrace"));
}

// The word board: its three letters, left to right, once the intro has shown them.
void traceWord(GameSession& session) {
    session.skipWaiting(5.6f);
    for (int i = 0; i < 3; ++i) {
        cocos2d::Node* letter = session.waitForNode("traceable_object_" + std::to_string(i), 2.0f);
        auto* sprite = dynamic_cast<QvApp::Controls::TraceableSprite*>(letter);
        ASSERT_NE(sprite, nullptr) << "letter " << i;
        traceAlongPath(session, sprite);
        if (i == 1) shoot(session, "LearnToWriteWords");
        session.skipWaiting(1.3f);
    }
}

// The stars depend on the time the play took (see TracingPlayThrough): every row asks for one at least.
QuizPlay row(const std::string& quizName, Step solve) {
    QuizPlay play = traced(quizName, kFamily, std::move(solve));
    play.settle = 1.0f;
    return play;
}

cocos2d::Node* firstTracingSprite(GameSession& session) { return waitForTracingSprite(session); }
cocos2d::Node* outlineSprite(GameSession& session) { return outlineToTrace(session); }

}  // namespace

std::vector<QuizPlay> learnToTraceLearnToWriteV3V5V6WordsRows() {
    return {row("LearnToTrace", traceOutlineToTheEnd),
                                           row("LearnToWriteV3", traceBlackboard),
                                           row("LearnToWriteV5", traceBoard("LearnToWriteV5")),
                                           row("LearnToWriteV6", traceBoard("LearnToWriteV6")),
                                           row("LearnToWriteWords", traceWord)};
}

// The small a each board opens with, written without its stem, is not accepted; the blackboard's
// a too, whose stem runs down the bowl's right side from its top to the foot. Nor is the a's bowl
// gone round twice, however much of the stem it passes over: on the blackboard a little off the
// line (3 points right, 2 down), so that the bowl's end runs over the top of the stem's short foot.
INSTANTIATE_TEST_SUITE_P(Boards, TracingHalfWritten,
                         ::testing::Values(HalfWritten{"LearnToWriteV3", 1.0f, 3}, HalfWritten{"LearnToWriteV5"},
                                           HalfWritten{"LearnToWriteV6"},
                                           goneRound("LearnToWriteV3", 2, -1, "", "", 0, 3, cocos2d::Vec2(3, -2)),
                                           goneRound("LearnToWriteV5", 2), goneRound("LearnToWriteV6", 2)),
                         halfWrittenName);

INSTANTIATE_TEST_SUITE_P(Boards, TracingScribbleTest,
                         ::testing::Values(TracingScribble("LearnToWriteV5", firstTracingSprite),
                                           TracingScribble("LearnToTrace", outlineSprite)),
                         rowName<TracingScribble>);

}  // namespace curiola::games
