/*
 * Checks how a GLView maps frame pixels to design points, and how pointer events put into it come
 * out as touches. The resolution tests build a GLViewNull, set a design size and policy, and
 * compare the resulting scale, viewport and visible area. The input tests share a fixture whose
 * touch listener writes one text line per delivered touch into trace, so a delivery can be
 * compared as a plain string. Events reach that listener through simulatePointer, or by being
 * queued and then drained with processInput, which delivers them while the director drives the
 * view.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "EventTestSupport.h"
#include "cocos2d.h"

using namespace cocos2d;

TEST(GLViewResolutionTest, PoliciesGiveScaleViewportAndVisibleArea) {
    struct Case {
        const char* name;
        Size frame;
        ResolutionPolicy policy;
        float scaleX, scaleY;
        Rect viewport;
        Size design, visibleSize;
        Vec2 visibleOrigin;
    } cases[] = {
        // Design 568 x 320 in every case.
        {"same aspect",
         {1136, 640},
         ResolutionPolicy::SHOW_ALL,
         2,
         2,
         {0, 0, 1136, 640},
         {568, 320},
         {568, 320},
         {0, 0}},
        {"show all, wider frame",
         {1366, 640},
         ResolutionPolicy::SHOW_ALL,
         2,
         2,
         {115, 0, 1136, 640},
         {568, 320},
         {568, 320},
         {0, 0}},
        {"no border, wider frame",
         {1420, 640},
         ResolutionPolicy::NO_BORDER,
         2.5f,
         2.5f,
         {0, -80, 1420, 800},
         {568, 320},
         {568, 256},
         {0, 32}},
        {"exact fit",
         {1136, 960},
         ResolutionPolicy::EXACT_FIT,
         2,
         3,
         {0, 0, 1136, 960},
         {568, 320},
         {568, 320},
         {0, 0}},
        {"fixed height",
         {1366, 640},
         ResolutionPolicy::FIXED_HEIGHT,
         2,
         2,
         {0, 0, 1366, 640},
         {683, 320},
         {683, 320},
         {0, 0}},
        {"fixed width",
         {1136, 768},
         ResolutionPolicy::FIXED_WIDTH,
         2,
         2,
         {0, 0, 1136, 768},
         {568, 384},
         {568, 384},
         {0, 0}},
    };
    // The "no border" row shows the arithmetic: the frame asks for 1420/568 = 2.5 across and
    // 640/320 = 2 down, the larger wins, and the viewport becomes 320 * 2.5 = 800 high. Centring
    // puts it at (640 - 800) / 2 = -80, so 80 / 2.5 = 32 points are cut off at the top and at the
    // bottom, and 640 / 2.5 = 256 stay visible.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = GLViewNull::create(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(568, 320, c.policy);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
        EXPECT_TRUE(view->getViewPortRect().equals(c.viewport));
        EXPECT_TRUE(view->getDesignResolutionSize().equals(c.design));
        EXPECT_TRUE(view->getVisibleSize().equals(c.visibleSize));
        EXPECT_TRUE(view->getVisibleOrigin().equals(c.visibleOrigin));
    }
    // The views are autoreleased and no director frame runs here to drain the pool, so it is
    // emptied by hand.
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(GLViewResolutionTest, FrameResizeKeepsThePolicyAndScissorIsKeptInPoints) {
    auto* view = GLViewNull::create(1136, 640);
    view->setDesignResolutionSize(568, 320, ResolutionPolicy::FIXED_HEIGHT);
    // The policy is applied again to the new frame: the scale is 480/320 = 1.5, and the design
    // width follows as 960/1.5 = 640 instead of staying at 568.
    view->setFrameSize(960, 480);
    EXPECT_TRUE(view->getDesignResolutionSize().equals(Size(640, 320)));
    EXPECT_FLOAT_EQ(view->getScaleY(), 1.5f);

    view->setDesignResolutionSize(568, 320, ResolutionPolicy::SHOW_ALL);
    view->setFrameSize(1200, 640);  // scale 2, 32-pixel bars left and right
    // Positions are scaled and then shifted by the left bar, sizes are only scaled: x is 10 * 2 +
    // 32 = 52, y is 20 * 2 = 40, and 100 x 50 becomes 200 x 100.
    view->setScissorInPoints(10, 20, 100, 50);
    EXPECT_TRUE(view->getScissorRect().equals(Rect(10, 20, 100, 50)));
    EXPECT_TRUE(view->getLastScissorInPixels().equals(Rect(52, 40, 200, 100)));
    view->setViewPortInPoints(0, 0, 568, 320);
    EXPECT_TRUE(view->getLastViewportInPixels().equals(Rect(32, 0, 1136, 640)));
    PoolManager::getInstance()->getCurrentPool()->clear();
}

class InputQueueTest : public RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        auto* l = EventListenerTouchAllAtOnce::create();
        // Builds the callback for one phase. The inner lambda keeps what as a bare pointer, which
        // works because the names passed below are string literals that live as long as the
        // program.
        auto record = [this](const char* what) {
            return [this, what](const std::vector<Touch*>& touches, Event*) {
                for (auto* t : touches) {
                    Vec2 p = t->getLocationInView();
                    trace.push_back(std::string(what) + " " + std::to_string(t->getID()) + " " +
                                    std::to_string(static_cast<int>(p.x)) + "," +
                                    std::to_string(static_cast<int>(p.y)));
                }
            };
        };
        l->onTouchesBegan = record("began");
        l->onTouchesMoved = record("moved");
        l->onTouchesEnded = record("ended");
        l->onTouchesCancelled = record("cancelled");
        dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    }
    std::vector<std::string> trace;
};

// The steps are one continuous session, so their order matters: each expected line depends on
// which pointers earlier steps left pressed. Positions go in as frame pixels and come out halved,
// so 20,40 is reported as 10,20.
TEST_F(InputQueueTest, PointerTypesBecomeTouchPhases) {
    struct Step {
        int type;
        intptr_t id;
        float x, y;
        const char* expected;  // "" = nothing delivered
    } steps[] = {
        {GLView::MOUSE_MOVED, 99, 10, 10, ""},  // hover: no button down
        {GLView::MOUSE_RELEASED, 99, 10, 10, ""},
        {GLView::MOUSE_PRESSED, 99, 20, 40, "began 0 10,20"},  // the mouse is touch 0
        {GLView::MOUSE_PRESSED, 99, 20, 40, ""},
        {GLView::MOUSE_MOVED, 99, 30, 40, "moved 0 15,20"},
        {GLView::MOUSE_WHEEL, 99, 30, 40, ""},
        {GLView::POINTER_PRESSED, 5, 100, 200, "began 1 50,100"},
        {GLView::POINTER_MOVED, 6, 100, 200, ""},  // never pressed
        {GLView::MOUSE_RELEASED, 99, 30, 40, "ended 0 15,20"},
        {GLView::POINTER_MOVED, 5, 110, 220, "moved 1 55,110"},
        {GLView::POINTER_RELEASED, 5, 120, 220, "ended 1 60,110"},
        {GLView::POINTER_RELEASED, 5, 120, 220, ""},
        {GLView::POINTER_PRESSED, 8, 2, 4, "began 0 1,2"},  // touch ids are reused once free
        {9, 8, 0, 0, ""},                                   // unknown type
    };
    LogCapture logs;
    for (const auto& s : steps) {
        trace.clear();
        view->simulatePointer(s.type, s.id, s.x, s.y);
        // Only the first line is compared here; the size check below rules out a second delivery
        // from the same event.
        std::string got = trace.empty() ? "" : trace[0];
        EXPECT_EQ(got, s.expected) << "type " << s.type << " id " << s.id;
        EXPECT_LE(trace.size(), 1u);
    }
    EXPECT_EQ(logs.lines.size(), 1u);  // the unknown type

    trace.clear();
    // Pointer 8 is still down from the table, and the unknown event at 0,0 did not move it, so the
    // cancel reports 1,2.
    view->cancelAllTouches();
    EXPECT_EQ(trace, (std::vector<std::string>{"cancelled 0 1,2"}));
    EXPECT_EQ(view->getActiveTouchCount(), 0u);
}

TEST_F(InputQueueTest, EventsBeforeTheEngineDrivesTheViewAreDropped) {
    auto* other = GLViewNull::create(1136, 640);
    // The test holds its own reference to both views, so each stays usable while the director has
    // the other one.
    other->retain();
    view->retain();                                                // reattached below
    other->queuePointerEvent(GLView::POINTER_PRESSED, 1, 10, 10);  // no engine behind this view yet
    other->queueKeyEvent(GLView::KEY_DOWN, EventKeyboard::KeyCode::KEY_BACK);
    other->processInput();
    EXPECT_FALSE(other->isAcceptingInput());

    director->setOpenGLView(other);
    other->processInput();  // first frame on it: the queue opens, nothing old is waiting
    EXPECT_TRUE(trace.empty());
    other->queuePointerEvent(GLView::POINTER_PRESSED, 1, 10, 10);
    other->processInput();
    EXPECT_EQ(trace, (std::vector<std::string>{"began 0 10,10"}));  // design = frame: one pixel per point

    director->setOpenGLView(view);
    other->queuePointerEvent(GLView::POINTER_RELEASED, 1, 10, 10);
    other->processInput();  // detached: dropped, and the queue closes
    EXPECT_FALSE(other->isAcceptingInput());
    // Still one line: the touch left down on the detached view produced neither an ended nor a
    // cancelled entry.
    EXPECT_EQ(trace.size(), 1u);
    other->release();
    view->release();
}

TEST_F(InputQueueTest, EventsQueuedFromAnotherThreadAreAllDeliveredInOrder) {
    constexpr int kMoves = 2000;
    view->simulatePointer(GLView::POINTER_PRESSED, 1, 0, 0);
    std::atomic<bool> done{false};
    std::thread input([&] {
        // Sending x as 2 * i makes it arrive as i, so a lost or swapped move shows up at its own
        // index in trace.
        for (int i = 1; i <= kMoves; ++i) view->queuePointerEvent(GLView::POINTER_MOVED, 1, 2.0f * i, 0);
        view->queuePointerEvent(GLView::POINTER_RELEASED, 1, 0, 0);
        done = true;
    });
    while (!done) view->processInput();
    input.join();
    // The last events may be queued after the loop's final drain but before it sees done, so one
    // more pass is needed once the thread has finished.
    view->processInput();

    // One began, 2000 moves and one ended make 2002 lines. Asserting the size first keeps the
    // indexing below in range, with move i at trace[i].
    ASSERT_EQ(trace.size(), static_cast<size_t>(kMoves + 2));
    for (int i = 1; i <= kMoves; ++i) ASSERT_EQ(trace[i], "moved 0 " + std::to_string(i) + ",0");
    EXPECT_EQ(trace.back(), "ended 0 0,0");
}
