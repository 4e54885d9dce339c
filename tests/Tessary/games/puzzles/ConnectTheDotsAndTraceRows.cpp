// The dots-and-trace rows: the child draws from dot to dot, then writes the letter the picture
// starts with as a person writes it (the strokes of WrittenCharacters.h, not the sprite's own path),
// first without its last stroke, which does not write it. Once the letter has grown the bar asks the
// child to trace it and a hand points where its first stroke begins, until the child writes.
// One row per "q1_set"; a trace counts no attempt.

#include "DotsPlay.h"
#include "PuzzleSteps.h"
#include "PuzzlesRows.h"
#include "WrittenCharacters.h"
#include "controls/TraceableSprite.h"
#include "framework/QuizBaseLayer.h"
#include "games/puzzles/ConnectTheDotsAndTraceQuiz.h"
#include "resources/ResourceLoader.h"

namespace curiola::games {

namespace {

const char* const kFamily = "puzzles";
const char* const kQuiz = "ConnectTheDotsAndTraceQuiz";

Step connectAndTrace(const std::string& setId, const std::string& letter) {
    return [setId, letter](GameSession& s) {
        auto* quiz = dynamic_cast<QvApp::Quiz::ConnectTheDotsAndTraceQuiz*>(s.currentQuiz());
        ASSERT_NE(quiz, nullptr) << "the link opens its class";
        EXPECT_EQ(quiz->getCurrentSetId(), setId) << "the link's set plays";
        EXPECT_EQ(quiz->traceLetter, letter);
        ASSERT_TRUE(connectAllDots(s));
        QvApp::Controls::TraceableSprite* sprite = nullptr;
        ASSERT_TRUE(s.skipWaitingUntil([&] {
            sprite = quiz->traceSprite;
            return sprite && sprite->getNumberOfRunningActions() == 0;
        })) << "the letter grows where the picture was";
        EXPECT_TRUE(s.soundAskedFor(quiz->pictureAudioId())) << "the picture's name is said as it goes";
        EXPECT_TRUE(s.screenshot(kFamily, std::string(kQuiz) + "_" + setId + "_letter"));
        // The child is told to trace now, and shown where: a hand's fingertip where a person begins
        // writing the letter.
        EXPECT_EQ(questionOnShow(s), "trace the letter!") << "the bar asks for what the child must do now";
        const auto strokes = curiola::test::writtenStrokesInWorld(sprite, 4.0f);
        ASSERT_FALSE(strokes.empty());
        cocos2d::Node* hand = s.find("handHint");
        ASSERT_NE(hand, nullptr) << "nothing shows where the letter begins";
        EXPECT_TRUE(drawnWholeInTheWindow(hand)) << "the hand at the start does not show";
        // The hand points up: its fingertip is at the top of its picture, near the middle.
        const cocos2d::Rect box = screenBox(hand);
        const cocos2d::Vec2 tip(box.getMidX(), box.getMaxY());
        EXPECT_LT(tip.distance(strokes.front().front()), GameSession::kFingerWidth / 2)
            << "the hand points at " << tip.x << "," << tip.y << ", the letter begins at " << strokes.front().front().x
            << "," << strokes.front().front().y;
        // Once the bar has gone, the hint asks the same.
        s.skipWaiting(5.0f);
        EXPECT_EQ(questionOnShow(s), "");
        ASSERT_TRUE(s.tapNode("hintButton"));
        s.wait(0.3f);
        EXPECT_EQ(questionOnShow(s), "trace the letter!") << "the hint asks for what the child must do now";
        EXPECT_TRUE(s.soundAskedFor(QvApp::Common::ResourceLoader::getInstance()->getAudio(
            QvApp::Quiz::ConnectTheDotsAndTraceQuiz::TraceQuestionAudio)))
            << "the hint says the tracing question";
        // A letter of several strokes (the p) is not written without its last one.
        for (size_t i = 0; i + 1 < strokes.size(); ++i) {
            ASSERT_TRUE(s.tracePath(strokes[i], 1, sprite));
            s.step();
            EXPECT_FALSE(drawnWholeInTheWindow(hand)) << "the hand stays on the letter the child writes";
        }
        s.step();
        EXPECT_FALSE(quiz->isTraceDone) << "the letter without its last stroke";
        writeLetter(s, sprite);
        ASSERT_TRUE(s.waitUntil([&] { return quiz->isTraceDone; }, 2.0f)) << "the written letter is accepted";
        s.skipWaiting(0.9f);  // the letter is redrawn, then said
        EXPECT_TRUE(s.screenshot(kFamily, std::string(kQuiz) + "_" + setId + "_traced"));
        EXPECT_TRUE(s.soundAskedFor("alphabet_" + letter));
        s.skipWaiting(3.0f);  // its sound and the picture's name, then the level completes
    };
}

}  // namespace

std::vector<QuizPlay> connectTheDotsAndTraceRows() {
    std::vector<QuizPlay> rows;
    const struct {
        const char* set;
        const char* letter;
    } sets[] = {{"trace_animals", "c"}, {"trace_things", "c"}, {"trace_food", "p"}};
    for (int set = 0; set < 3; ++set) {
        QuizPlay row = traced(kQuiz, kFamily, connectAndTrace(sets[set].set, sets[set].letter));
        row.linkQuery = "&q1_set=" + std::to_string(set);
        row.name = std::string(kQuiz) + "_q1_set_" + std::to_string(set);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace curiola::games
