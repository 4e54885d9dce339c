// The rows of the crayon-board tracing quizzes (LearnToWriteV2, LearnToWriteV4): a scribble off the
// character is refused and counts nothing, then the character traced ends the quiz with its score.

#include "LiteracyRows.h"
#include "TracingPlay.h"
#include "TracingTables.h"
#include "controls/TraceableSprite.h"
#include "framework/QuizBaseLayer.h"

namespace curiola::games {

namespace {

const char* const kFamily = "literacy";

Step scribbleThenTrace(const std::string& quiz) {
    return [quiz](GameSession& session) {
        QvApp::Controls::TraceableSprite* sprite = waitForTracingSprite(session);
        ASSERT_NE(sprite, nullptr);
        scribbleOff(session, sprite);
        session.wait(1.0f);
        ASSERT_NE(session.currentQuiz(), nullptr);
        EXPECT_EQ(session.currentQuiz()->getWrongAttempts(), 0) << "a scribble counts nothing";
        EXPECT_TRUE(sprite->isDrawing) << "a scribble is refused";
        EXPECT_FALSE(session.storedScore(quiz).has_value());

        traceAlongPath(session, sprite);
        EXPECT_FALSE(sprite->isDrawing) << "the trace is accepted";
        session.wait(0.9f);
        EXPECT_TRUE(session.screenshot(kFamily, quiz + "_accepted"));
    };
}

cocos2d::Node* firstTracingSprite(GameSession& session) { return waitForTracingSprite(session); }

}  // namespace

std::vector<QuizPlay> learnToWriteV2V4Rows() {
    return {traced("LearnToWriteV2", kFamily, scribbleThenTrace("LearnToWriteV2")),
            traced("LearnToWriteV4", kFamily, scribbleThenTrace("LearnToWriteV4"))};
}

// The capital A each opens with, written without its bar, is not accepted.
INSTANTIATE_TEST_SUITE_P(CrayonBoards, TracingHalfWritten,
                         ::testing::Values(HalfWritten{"LearnToWriteV2"}, HalfWritten{"LearnToWriteV4"}),
                         halfWrittenName);

// The cursive a written in one go on the cursive tab.
INSTANTIATE_TEST_SUITE_P(CrayonBoards, TracingJoinedUp,
                         ::testing::Values(JoinedUp("LearnToWriteV4", "a_bowl_first", "cursive_alphabets", 0,
                                                    "tracing_cursive_alphabets_a", &curiola::test::kCursiveAJoined)),
                         joinedUpName);

// A scribble, then home: no score.
INSTANTIATE_TEST_SUITE_P(CrayonBoards, TracingScribbleTest,
                         ::testing::Values(TracingScribble("LearnToWriteV2", firstTracingSprite),
                                           TracingScribble("LearnToWriteV4", firstTracingSprite)),
                         rowName<TracingScribble>);

}  // namespace curiola::games
