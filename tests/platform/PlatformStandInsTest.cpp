/*
 * Exercises the dispatcher, thread pool, string resources and window. The dispatcher tests queue
 * callbacks and then drain them with processEvents on the test's own thread, while the window test
 * gives the input source's dispatcher a separate thread. Loops that run until quit end only
 * because a queued callback calls stopProcessEvents, so each test arranges for that call before it
 * joins or returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "AppResources.h"
#include "CoreDispatcher.h"
#include "CoreWindow.h"
#include "ThreadPool.h"

using namespace Platform;

TEST(CoreDispatcherTest, RunsHigherPriorityFirstThenInPostingOrder) {
    CoreDispatcher d;
    std::vector<std::string> ran;
    d.runAsync(CoreDispatcherPriority::Low, [&] { ran.push_back("low"); });
    d.runAsync(CoreDispatcherPriority::Normal, [&] { ran.push_back("n1"); });
    d.runAsync(CoreDispatcherPriority::High, [&] { ran.push_back("high"); });
    d.runAsync(CoreDispatcherPriority::Normal, [&] { ran.push_back("n2"); });
    // Nothing has run until this call. Posting order was low, n1, high, n2; priority moves high to
    // the front and low to the end, while n1 and n2 keep their order.
    d.processEvents(CoreProcessEventsOption::ProcessAllIfPresent);
    EXPECT_EQ(ran, (std::vector<std::string>{"high", "n1", "n2", "low"}));
    EXPECT_TRUE(d.hasThreadAccess());
}

TEST(CoreDispatcherTest, ProcessUntilQuitRunsWorkPostedFromOtherThreadsUntilStopped) {
    CoreDispatcher d;
    std::atomic<int> done{0};
    std::thread::id runner;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            d.runAsync(CoreDispatcherPriority::Normal, [&] {
                // A plain variable is enough here: the callbacks run on the thread inside
                // processEvents, which is also the one that reads it afterwards.
                runner = std::this_thread::get_id();
                ++done;
            });
        // Posted last and at Low priority, so the 100 Normal callbacks run before the loop is told
        // to stop.
        d.runAsync(CoreDispatcherPriority::Low, [&] { d.stopProcessEvents(); });
    });
    int idles = 0;
    d.processEvents(CoreProcessEventsOption::ProcessUntilQuit, [&] { ++idles; }, 1);
    poster.join();
    EXPECT_EQ(done.load(), 100);
    EXPECT_EQ(runner, std::this_thread::get_id());
}

TEST(ThreadPoolTest, StatusFollowsTheWorkAndCancelIsSeenByIt) {
    auto finished = ThreadPool::runAsync([](AsyncAction&) {});
    finished->wait();
    EXPECT_EQ(finished->status(), AsyncStatus::Completed);

    std::atomic<bool> sawCancel{false};
    auto looping = ThreadPool::runAsync(
        [&](AsyncAction& op) {
            while (op.status() == AsyncStatus::Started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawCancel = op.status() == AsyncStatus::Canceled;
        },
        WorkItemPriority::High, WorkItemOptions::TimeSliced);
    // The work loops until its status leaves Started, so wait() would never return without this.
    // The test also relies on the work running even if cancel() comes first, as sawCancel is set
    // only inside it.
    looping->cancel();
    looping->wait();
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(looping->status(), AsyncStatus::Canceled);

    // An exception thrown by the work ends up as the Error status instead of reaching the waiter.
    auto failing = ThreadPool::runAsync([](AsyncAction&) { throw std::runtime_error("boom"); });
    failing->wait();
    EXPECT_EQ(failing->status(), AsyncStatus::Error);
}

TEST(AppResourcesTest, ReadsStringsAndSurvivesBadInput) {
    AppResources r;
    EXPECT_TRUE(r.loadFromString(R"({"SplashColor": "46B767", "Count": 3})"));
    EXPECT_EQ(r.lookup("SplashColor").value_or(""), "46B767");
    // Count is present but holds a number, and lookup yields strings only.
    EXPECT_FALSE(r.lookup("Count").has_value());
    EXPECT_FALSE(r.lookup("Missing").has_value());
    EXPECT_FALSE(r.loadFromString("{not json"));
    // Valid JSON, but the top level must be an object. None of the three failed loads disturbs the
    // strings read earlier.
    EXPECT_FALSE(r.loadFromString("[1,2]"));
    EXPECT_FALSE(r.loadFromFile("/nonexistent/resources.json"));
    EXPECT_EQ(r.lookup("SplashColor").value_or(""), "46B767");
}

TEST(CoreWindowTest, HeadlessPointerEventsReachTheCurrentInputSourceOnItsThread) {
    auto window = CoreWindow::create({"test", 640, 360, true});
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isHeadless());
    EXPECT_EQ(window->panel().width(), 640);

    PointerEventArgs args;
    args.x = 10;
    window->injectPointer(CoreIndependentInputSource::Kind::Pressed, args);  // no input source yet: dropped

    auto stale = window->panel().createCoreIndependentInputSource();
    auto input = window->panel().createCoreIndependentInputSource();  // replaces the first one
    std::atomic<int> pressed{0}, staleCalls{0};
    std::thread::id handlerThread;
    stale->PointerPressed = [&](const PointerEventArgs&) { ++staleCalls; };
    input->PointerPressed = [&](const PointerEventArgs& a) {
        handlerThread = std::this_thread::get_id();
        pressed += static_cast<int>(a.x);
        input->dispatcher().stopProcessEvents();
    };
    // The press below may be injected before this loop starts, so the event has to wait in the
    // queue. Its handler stops the loop, which lets join() return.
    std::thread inputThread([&] { input->dispatcher().processEvents(CoreProcessEventsOption::ProcessUntilQuit); });
    args.x = 7;
    window->injectPointer(CoreIndependentInputSource::Kind::Pressed, args);
    inputThread.join();
    // The handler adds x, so exactly 7 shows that the first press, with x = 10, was not kept for
    // later delivery.
    EXPECT_EQ(pressed.load(), 7);
    EXPECT_EQ(staleCalls.load(), 0);
    EXPECT_NE(handlerThread, std::this_thread::get_id());

    std::vector<bool> seen;
    window->VisibilityChanged = [&](bool v) { seen.push_back(v); };
    // The first true is reported as a change, so the window starts out not visible.
    window->injectVisibility(true);
    window->injectVisibility(true);  // no change, no event
    window->injectVisibility(false);
    window->dispatcher().processEvents(CoreProcessEventsOption::ProcessAllIfPresent);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}
