// The rules the tracing quizzes share: the class-wide cursor and its buttons, the "q1_set" launch
// rule and the trace listeners' ownership.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/QuizSceneUri.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "controls/TraceableSprite.h"
#include "games/literacy/TraceListeners.h"
#include "games/literacy/TracingCursor.h"
#include "games/literacy/TracingLaunchSet.h"
#include "games/literacy/TracingRepaint.h"

namespace {

using namespace QvApp::Quiz::Tracing;

// Each call hands out the character under the cursor and then moves the cursor on, so four plays
// of a set of 3 give 0, 1, 2 and 0 again.
TEST(TracingCursorTest, PlaysShowTheCharactersInOrderAndWrap) {
    TracingCursor c;
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(takeCharacterIndex(c, 3));
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(takeCharacterIndex(c, 0), -1) << "an empty set gives no character";
}

// A cursor outside the set restarts at 0 and is not reduced modulo the count: 4 in a set of 3
// gives 0, where 4 % 3 would give 1.
TEST(TracingCursorTest, ACursorAtOrBeyondTheCountStartsAgain) {
    for (int stale : {3, 4, 40, -1}) {
        TracingCursor c{0, stale};
        EXPECT_EQ(takeCharacterIndex(c, 3), 0) << stale;
        // The restart is an ordinary play: 0 was handed out, so the cursor now stands at 1.
        EXPECT_EQ(c.characterCursor, 1) << stale;
    }
    // The fields are the set index and then the character cursor. Falling back to set 0 must also
    // drop the cursor, because 2 was a position in the set left behind; with no sets at all the
    // answer is -1.
    TracingCursor beyond{7, 2};
    EXPECT_EQ(clampSetIndex(beyond, 6), 0) << "a set index outside the sets falls back to set 0";
    EXPECT_EQ(beyond.characterCursor, 0);
    EXPECT_EQ(clampSetIndex(beyond, 0), -1);
}

// Cursor moves through the buttons: the cursor given is the one after the play of `shown`.
TEST(TracingCursorTest, ButtonsMoveTheCursor) {
    // byId gives "other" the index 3, which is past the end of ids. Its row therefore expects the
    // same as a wholly unknown id: code 0 and the set unchanged.
    const std::vector<std::string> ids = {"capital_alphabets", "numbers", "hindi"};
    const std::map<std::string, int> byId = {{"capital_alphabets", 0}, {"numbers", 1}, {"hindi", 2}, {"other", 3}};
    struct Row {
        const char* button;
        int count, shown, setBefore;
        int nextShown, setAfter, code;
    } rows[] = {
        {"previousCharacter", 3, 0, 0, 2, 0, 3503},  // previous on character 0: the last one
        {"previousCharacter", 3, 2, 0, 1, 0, 3503},
        {"previousCharacter", 3, 1, 0, 0, 0, 3503},
        {"previousCharacter", 2, 0, 0, 1, 0, 3503},
        {"previousCharacter", 2, 1, 0, 0, 0, 3503},
        {"previousCharacter", 1, 0, 0, 0, 0, 3503},  // a set of one: always that character
        {"nextCharacter", 3, 2, 0, 0, 0, 3502},      // next on the last: the first
        {"nextCharacter", 1, 0, 0, 0, 0, 3502},
        {"numbers", 3, 1, 0, 0, 1, 3501},            // a set button restarts at character 0
        {"capital_alphabets", 3, 1, 0, 0, 0, 3501},  // also the current set's button
        {"other", 3, 1, 0, 2, 0, 0},                 // an id the handler does not know: the next character
        {"unknown", 3, 1, 2, 2, 2, 0},
    };
    for (const Row& r : rows) {
        TracingCursor c{r.setBefore, r.shown};
        // Playing `shown` first leaves the cursor one past it, which is the state a tap finds.
        // Going back therefore means two steps: after character 0 of 3 the cursor is 1, and 1 - 2
        // = -1 wraps to 2.
        ASSERT_EQ(takeCharacterIndex(c, r.count), r.shown);
        EXPECT_EQ(applyButton(c, r.button, ids, byId, r.count), r.code) << r.button;
        EXPECT_EQ(c.currentSetIndex, r.setAfter) << r.button << " " << r.count << " " << r.shown;
        // The cursor is judged by what the next play shows. For nextCharacter and unknown ids that
        // is the character the play would have reached with no button tapped.
        EXPECT_EQ(takeCharacterIndex(c, r.count), r.nextShown) << r.button << " " << r.count << " " << r.shown;
    }
    // Negative cursors are included because % keeps the sign in C++ (-1 % 3 is -1), while the
    // result must lie in 0 to count - 1. The count starts at 1, as no index fits an empty set.
    for (int cursor = -6; cursor < 12; ++cursor)
        for (int count = 1; count <= 3; ++count) {
            const int m = previousCharacterCursor(cursor, count);
            EXPECT_TRUE(m >= 0 && m < count) << cursor << " mod " << count;
        }
}

// A link that carries quizSkipped=true or quizCompleted=true leaves set and cursor alone, even
// with a valid q1_set; quizSkipped=false still counts as a fresh launch.
TEST(TracingLaunchSetTest, Q1SetChoosesTheSetOnAFreshLaunchOnly) {
    const std::string base = "appprotocol://scene/?id=PlayGroundPage&q1={id=LearnToWriteV2}";
    struct Row {
        const char* query;
        int setBefore, setAfter, cursorAfter;
        bool changed;
    } rows[] = {
        {"", 1, 1, 2, false},
        {"&q1_set=1", 1, 1, 2, false},  // the current set keeps the cursor
        {"&q1_set=2", 1, 2, 0, true},
        {"&q1_set=99", 1, 0, 0, true},  // outside the sets: set 0, logged
        {"&q1_set=-1", 1, 0, 0, true},
        {"&q1_set=x", 1, 0, 0, true},
        {"&q1_set=x", 0, 0, 2, false},
        {"&q1_set=2&quizSkipped=true", 1, 1, 2, false},
        {"&q1_set=2&quizCompleted=true", 1, 1, 2, false},
        {"&q1_set=2&quizSkipped=false", 1, 2, 0, true},
    };
    for (const Row& r : rows) {
        // The cursor starts at 2, so a reset to 0 can be told from a cursor that was kept.
        TracingCursor c{r.setBefore, 2};
        const QvApp::Quiz::QuizLaunchInfo launch = QvApp::Quiz::QuizSceneUri::parse(base + r.query).launchOf(0);
        // The result tells whether the set index changed, not whether the link was valid: "x"
        // falls back to set 0, which is a change from set 1 (cursor 0) but none from set 0 (cursor
        // still 2).
        EXPECT_EQ(applyLaunchSet(c, launch, 3, "LearnToWriteV2"), r.changed) << r.query;
        EXPECT_EQ(c.currentSetIndex, r.setAfter) << r.query;
        EXPECT_EQ(c.characterCursor, r.cursorAfter) << r.query;
    }
    // Asked directly, linkSetIndex reports a bad value as -1; it is applyLaunchSet that ends up on
    // set 0.
    auto linkSetIndex = [](const char* value, int setCount) {
        QvApp::Quiz::QuizLaunchInfo launch;
        launch.linkSet = value;
        return launch.linkSetIndex(setCount);
    };
    EXPECT_EQ(linkSetIndex("2", 3), 2);
    EXPECT_EQ(linkSetIndex("3", 3), -1);
    // The whole text has to be a number; a leading digit is not enough.
    EXPECT_EQ(linkSetIndex("1x", 3), -1);
    // This value does not fit a 32-bit int and must be refused, not wrapped into range.
    EXPECT_EQ(linkSetIndex("99999999999", 3), -1);
}

TEST(TracingRepaintTest, BrushScaleBySet) {
    EXPECT_FLOAT_EQ(brushScaleForSet("hindi"), 0.7f);
    EXPECT_FLOAT_EQ(brushScaleForSet("cursive_alphabets"), 0.45f);
    EXPECT_FLOAT_EQ(brushScaleForSet("cursive_alphabets_2"), 0.45f);
    EXPECT_FLOAT_EQ(brushScaleForSet("capital_alphabets"), 0.0f);
}

// Each quiz removes only the listeners it added, never another's of the same event names.
TEST(TraceListenersTest, RemovesOnlyItsOwnListenersAndHearsOnlyItsSprite) {
    auto* director = cocos2d::Director::getInstance();
    // The director is one object for the whole process, so it is reset before its dispatcher is
    // used.
    director->reset();
    auto* dispatcher = director->getEventDispatcher();
    // The test owns both sprites through the reference that new gives, and releases them only
    // after the last dispatch.
    auto* a = new QvApp::Controls::TraceableSprite();
    auto* b = new QvApp::Controls::TraceableSprite();
    a->init();
    b->init();
    // The counters live outside the block because the callbacks hold references to them and an
    // event is still dispatched after the block ends.
    int heardA = 0, heardB = 0;
    {
        TraceListeners first;
        TraceListeners second;
        first.add(dispatcher, a, {nullptr, nullptr, [&](cocos2d::EventCustom*) { ++heardA; }, nullptr});
        second.add(dispatcher, b, {nullptr, nullptr, [&](cocos2d::EventCustom*) { ++heardB; }, nullptr});
        // Only one callback of the four is set, yet four listeners are counted, so the empty slots
        // count too.
        EXPECT_EQ(first.size(), 4u);
        dispatcher->dispatchCustomEvent(a->eventNames[TraceAcceptedEvent], a);
        EXPECT_EQ(heardA, 1);
        EXPECT_EQ(heardB, 0) << "the other sprite's acceptance";
        first.removeAll();
        // Both events are sent after the removal: b's must still raise its counter, and a's must
        // leave its counter at 1.
        dispatcher->dispatchCustomEvent(b->eventNames[TraceAcceptedEvent], b);
        dispatcher->dispatchCustomEvent(a->eventNames[TraceAcceptedEvent], a);
        EXPECT_EQ(heardA, 1);
        EXPECT_EQ(heardB, 1) << "the second quiz still hears its sprite";
    }
    dispatcher->dispatchCustomEvent(b->eventNames[TraceAcceptedEvent], b);
    EXPECT_EQ(heardB, 1) << "gone with its owner";
    a->release();
    b->release();
}

}  // namespace
