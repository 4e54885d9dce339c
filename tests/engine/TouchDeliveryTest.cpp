/*
 * Checks who hears a touch, in which order, and who is left out once a listener claims or swallows
 * it. Small listener factories append entries such as "top:began" to a trace, simulated pointer
 * events drive the view, and the test compares the whole trace, so order and omissions are checked
 * together. Listeners are tied to nodes, which makes the node tree and z order decide their
 * priority. Other tests follow coordinates through a letterboxed view, several fingers in one
 * frame, pausing and removal, and a handler that destroys its own layer during delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

using Trace = std::vector<std::string>;
using Touches = std::vector<Touch*>;

// Entries carry the tag, the phase and the number of touches, as in "layer:began1". The trace is
// held by pointer and must outlive the delivery of events to this listener; the tag is copied.
EventListenerTouchAllAtOnce* allAtOnce(Trace* trace, const std::string& tag) {
    auto* l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [=](const Touches& t, Event*) { trace->push_back(tag + ":began" + std::to_string(t.size())); };
    l->onTouchesMoved = [=](const Touches& t, Event*) { trace->push_back(tag + ":moved" + std::to_string(t.size())); };
    l->onTouchesEnded = [=](const Touches& t, Event*) { trace->push_back(tag + ":ended" + std::to_string(t.size())); };
    return l;
}

// The claim value is what onTouchBegan returns; swallow takes effect only for a touch that was
// claimed. Entries have no count, since each call brings one touch.
EventListenerTouchOneByOne* oneByOne(Trace* trace, const std::string& tag, bool claim, bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [=](Touch*, Event*) {
        // Logged before the answer is given, so a refused touch still leaves a "began" entry.
        trace->push_back(tag + ":began");
        return claim;
    };
    l->onTouchMoved = [=](Touch*, Event*) { trace->push_back(tag + ":moved"); };
    l->onTouchEnded = [=](Touch*, Event*) { trace->push_back(tag + ":ended"); };
    return l;
}

}  // namespace

class TouchDeliveryTest : public RunningSceneTest {
protected:
    // One finger: press, move, release, in frame pixels.
    void drag(float x, float y, float dx = 10, float dy = 0) {
        // The shared pointer id 7 ties the three calls into one gesture. The release repeats the
        // moved position, so it adds no distance of its own.
        view->simulatePointer(GLView::POINTER_PRESSED, 7, x, y);
        view->simulatePointer(GLView::POINTER_MOVED, 7, x + dx, y + dy);
        view->simulatePointer(GLView::POINTER_RELEASED, 7, x + dx, y + dy);
    }
};

// Registration order differs from the expected order on purpose: "overlay" is added third but
// heard first because of its z order, and the child "sprite" comes before its parent. Two
// listeners on one node keep the order in which they were added.
TEST_F(TouchDeliveryTest, AllAtOnceListenersAreServedTopMostFirstAndNeverSwallow) {
    Trace trace;
    auto* layer = addNode();
    auto* sprite = addNode(layer);
    auto* overlay = addNode(nullptr, 1);
    dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce(&trace, "layer"), layer);
    dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce(&trace, "sprite"), sprite);
    dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce(&trace, "overlay"), overlay);
    dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce(&trace, "layer2"), layer);

    view->simulateTap(100, 100);
    EXPECT_EQ(trace, (Trace{"overlay:began1", "sprite:began1", "layer:began1", "layer2:began1", "overlay:ended1",
                            "sprite:ended1", "layer:ended1", "layer2:ended1"}));
}

TEST_F(TouchDeliveryTest, OneByOneClaimingAndSwallowing) {
    struct Case {
        const char* name;
        bool topClaims, topSwallows;
        Trace expected;
    } cases[] = {
        {"claimed and swallowed: nobody else, for the whole gesture",
         true,
         true,
         {"top:began", "top:moved", "top:ended"}},
        {"claimed, not swallowed: lower listeners still served",
         true,
         false,
         {"top:began", "low:began", "all:began1", "top:moved", "low:moved", "all:moved1", "top:ended", "low:ended",
          "all:ended1"}},
        {"not claimed: moves and end skip the top listener",
         false,
         true,
         {"top:began", "low:began", "all:began1", "low:moved", "all:moved1", "low:ended", "all:ended1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nodes of the previous case stay in the scene, and their listeners point to a trace that
        // ended with that loop round.
        dispatcher->removeAllEventListeners();
        Trace trace;
        auto* low = addNode();
        // As a child of "low", this node is drawn above it and its listener is asked first.
        auto* top = addNode(low);
        auto* above = addNode(nullptr, 5);  // all-at-once on the very top still comes after one-by-one
        dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce(&trace, "all"), above);
        // This listener claims without swallowing, so a touch that gets this far also reaches
        // "all".
        dispatcher->addEventListenerWithSceneGraphPriority(oneByOne(&trace, "low", true, false), low);
        dispatcher->addEventListenerWithSceneGraphPriority(oneByOne(&trace, "top", c.topClaims, c.topSwallows), top);
        drag(50, 50);
        EXPECT_EQ(trace, c.expected);
    }
}

TEST_F(TouchDeliveryTest, LocationsAreGlDesignPointsAndMatchConvertToGl) {
    // Letterboxed: frame 1200 x 640 shows the 568 x 320 design area at scale 2 with 32-pixel bars.
    view->setFrameSize(1200, 640);
    // The expected points below rest on these two values: 568 * 2 = 1136 leaves 64 of the 1200
    // pixels, 32 on each side.
    ASSERT_FLOAT_EQ(view->getScaleX(), 2.0f);
    ASSERT_FLOAT_EQ(view->getViewPortRect().origin.x, 32.0f);

    std::vector<Vec2> began, moved, inView, previous, delta, start;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        began.push_back(t->getLocation());
        inView.push_back(t->getLocationInView());
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        moved.push_back(t->getLocation());
        previous.push_back(t->getPreviousLocation());
        delta.push_back(t->getDelta());
        start.push_back(t->getStartLocation());
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, addNode());

    view->simulatePointer(GLView::POINTER_PRESSED, 3, 232, 100);  // (100, 50) in view points
    view->simulatePointer(GLView::POINTER_MOVED, 3, 252, 60);     // (110, 30)
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(inView[0], Vec2(100, 50));
    // View points have y downwards, GL points upwards: the press at pixel 232 gives x = (232 - 32)
    // / 2 = 100, and y = 320 - 100 / 2 = 270.
    EXPECT_EQ(began[0], Vec2(100, 270));
    EXPECT_EQ(began[0], director->convertToGL(inView[0]));
    EXPECT_EQ(moved[0], Vec2(110, 290));
    EXPECT_EQ(previous[0], Vec2(100, 270));
    // The finger went 20 pixels right and 40 up, which is (10, 20) in GL points.
    EXPECT_EQ(delta[0], Vec2(10, 20));
    EXPECT_EQ(start[0], Vec2(100, 270));
}

// Three fingers land in one frame: one BEGAN event with three touches. A swallowing one-by-one
// listener that claims the left two leaves the all-at-once listener only the third; later events
// of the gesture keep that split.
TEST_F(TouchDeliveryTest, FingersDownInOneFrameArriveAsOneMultiTouchEvent) {
    std::vector<std::vector<int>> allSaw;
    int oneByOneBegans = 0;
    auto* all = EventListenerTouchAllAtOnce::create();
    // One inner list per event, holding the ids it carried. It serves began and moved alike, so a
    // touch that changed sides between the phases would show.
    auto record = [&](const Touches& t, Event*) {
        allSaw.emplace_back();
        for (auto* touch : t) allSaw.back().push_back(touch->getID());
    };
    all->onTouchesBegan = record;
    all->onTouchesMoved = record;
    auto* single = EventListenerTouchOneByOne::create();
    single->setSwallowTouches(true);
    single->onTouchBegan = [&](Touch* t, Event*) {
        ++oneByOneBegans;
        // With two pixels per point the fingers are at x = 50, 100 and 150, so the first two are
        // claimed and the third is refused.
        return t->getLocation().x < 120;
    };
    auto* node = addNode();
    dispatcher->addEventListenerWithSceneGraphPriority(all, node);
    dispatcher->addEventListenerWithSceneGraphPriority(single, node);

    view->processInput();
    // Queued events wait for processInput, which is what brings the three presses into one BEGAN
    // event. The pointer ids 100, 200 and 300 are the platform's; the touches get ids of their
    // own.
    for (intptr_t id : {1, 2, 3}) view->queuePointerEvent(GLView::POINTER_PRESSED, 100 * id, 100.0f * id, 10);
    view->processInput();
    for (intptr_t id : {1, 2, 3}) view->queuePointerEvent(GLView::POINTER_MOVED, 100 * id, 100.0f * id + 6, 10);
    view->processInput();

    // The listener is offered all three touches, including the one it refuses.
    EXPECT_EQ(oneByOneBegans, 3);
    EXPECT_EQ(allSaw, (std::vector<std::vector<int>>{{2}, {2}}));  // touch ids are 0, 1, 2
    // No release was sent, so the three touches are still active.
    EXPECT_EQ(view->getActiveTouchCount(), 3u);
}

TEST_F(TouchDeliveryTest, PauseResumeAndRemoveActOnTheTargetOnly) {
    Trace trace;
    auto* layer = addNode();
    auto* sprite = addNode(layer);
    dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce(&trace, "layer"), layer);
    dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce(&trace, "sprite"), sprite);

    // Pausing the parent leaves its child's listener running.
    dispatcher->pauseEventListenersForTarget(layer);
    view->simulateTap(10, 10);
    EXPECT_EQ(trace, (Trace{"sprite:began1", "sprite:ended1"}));

    trace.clear();
    dispatcher->resumeEventListenersForTarget(layer);
    view->simulatePointer(GLView::POINTER_PRESSED, 1, 10, 10);
    // Removed between press and release: the sprite has heard "began" but must not hear "ended".
    dispatcher->removeEventListenersForTarget(sprite);
    view->simulatePointer(GLView::POINTER_RELEASED, 1, 10, 10);
    EXPECT_EQ(trace, (Trace{"sprite:began1", "layer:began1", "layer:ended1"}));
}

// A button's touch handler removes the board it sits on (the scene held the board's last reference):
// the board goes at once, the button being served stays alive until its handler returns, and the
// board's listeners hear nothing more.
TEST_F(TouchDeliveryTest, HandlerThatRemovesItsOwnLayer) {
    Trace trace;
    int destroyed = 0;
    struct Board : Layer {
        int* counter = nullptr;
        ~Board() override { ++*counter; }
    };
    auto* board = new Board();
    board->counter = &destroyed;
    scene->addChild(board);
    // After this the scene's reference is the only one, so removing the board destroys it at once.
    board->release();
    auto* button = addNode(board);

    auto* close = EventListenerTouchOneByOne::create();
    close->onTouchBegan = [&](Touch*, Event*) { return true; };
    close->onTouchEnded = [&](Touch*, Event* e) {
        trace.push_back("button:ended");
        EXPECT_EQ(e->getCurrentTarget(), button);
        board->removeFromParentAndCleanup(true);
        // Checked inside the handler: the board must already be gone here, not at the end of the
        // frame.
        EXPECT_EQ(destroyed, 1);
        // The button outlives its parent during the call, so it can still be asked, and it is
        // detached.
        EXPECT_EQ(button->getParent(), nullptr);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(close, button);
    dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce(&trace, "board"), board);
    dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce(&trace, "board2"), board);
    dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce(&trace, "scene"), scene);

    // Drops pending autorelease references. Otherwise the pool could keep the button alive and
    // hide whether the dispatcher holds it during its handler.
    PoolManager::getInstance()->getCurrentPool()->clear();
    view->simulateTap(20, 20);
    EXPECT_EQ(destroyed, 1);
    // The button claims but does not swallow, so the others hear the press. On release its handler
    // runs first, and both board listeners are gone before their turn.
    EXPECT_EQ(trace, (Trace{"board:began1", "board2:began1", "scene:began1", "button:ended", "scene:ended1"}));
    EXPECT_EQ(dispatcher->getListenerCount(EventListenerTouchAllAtOnce::LISTENER_ID), 1u);
}
