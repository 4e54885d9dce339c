// Scheduler: keyed timers, once-timers, re-scheduling keys, per-frame priorities, pausing, posted
// functions; and the node-facing forms (scheduling before entry, self-removal from a callback).

#include <climits>
#include <thread>

#include "SceneGraphFixture.h"

using namespace cocos2d;
using curiola::test::SceneGraphTest;

namespace {

// A plain target object for scheduler-only tests.
struct Target {};

// ---- timers driven with explicit dt -------------------------------------------------------------

struct TimerCase {
    const char* name;
    // In seconds; 0 means a call on every tick.
    float interval;
    // Calls after the first one, so a finite timer makes repeat + 1 calls in all.
    unsigned int repeat;
    float delay;
    std::vector<float> ticks;        // dt of each tick, the first only starts the clock
    std::vector<float> expectedDts;  // dt handed to each call, in order
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class TimerTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTest, CallsAtTheRightTicksWithTheRightDt) {
    const TimerCase& c = GetParam();
    Scheduler* scheduler = new Scheduler();
    Target target;
    std::vector<float> calls;
    scheduler->schedule([&calls](float dt) { calls.push_back(dt); }, &target, c.interval, c.repeat, c.delay, false,
                        "timer");
    for (float dt : c.ticks) scheduler->update(dt);
    // Stops the test on a wrong count, since the loop below indexes expectedDts by the number of
    // calls.
    ASSERT_EQ(calls.size(), c.expectedDts.size());
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_FLOAT_EQ(calls[i], c.expectedDts[i]) << "call " << i;
    // A finite timer frees its key after its last call.
    if (c.repeat != CC_REPEAT_FOREVER && calls.size() == c.repeat + 1) {
        EXPECT_FALSE(scheduler->isScheduled("timer", &target));
    }
    scheduler->release();
}

const TimerCase kTimerCases[] = {
    {"EveryTickGetsElapsedTime", 0, CC_REPEAT_FOREVER, 0, {0.5f, 0.25f, 0.125f, 0}, {0.25f, 0.125f, 0}},
    {"IntervalFiresEachPeriod", 0.5f, CC_REPEAT_FOREVER, 0, {0.5f, 0.25f, 0.25f, 0.25f, 0.5f}, {0.5f, 0.5f}},
    {"LongTickFiresSeveralTimes", 0.25f, CC_REPEAT_FOREVER, 0, {1, 1}, {0.25f, 0.25f, 0.25f, 0.25f}},
    {"RepeatCountsExtraCalls", 0.25f, 2, 0, {1, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {0.25f, 0.25f, 0.25f}},
    {"OnceAfterDelay", 0, 0, 1.0f, {9, 0.5f, 0.25f, 0.25f, 0.25f, 5}, {1.0f}},
    {"DelayThenInterval", 0.5f, 1, 0.25f, {0, 0.25f, 0.5f, 0.5f}, {0.25f, 0.5f}},
    {"OnceWithoutDelayFiresOnSecondTick", 0, 0, 0, {0.25f, 0.25f, 0.25f}, {0.25f}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TimerTest, ::testing::ValuesIn(kTimerCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SchedulerKeys : public ::testing::Test {
protected:
    // Each test has its own scheduler, apart from the director's, so time moves only through its
    // explicit update calls.
    void SetUp() override { scheduler = new Scheduler(); }
    void TearDown() override { scheduler->release(); }
    Scheduler* scheduler = nullptr;
    // An empty object whose address identifies the owner of the timers; a key is unique only
    // within one target.
    Target target;
    std::vector<std::string> calls;
};

TEST_F(SchedulerKeys, OnceTimerRescheduledFromItsOwnCallbackGetsAFreshTimer) {
    int launches = 0;
    // Held in a named std::function so that the callback can schedule itself again by reference.
    std::function<void(float)> launch = [&](float) {
        ++launches;
        // If the key were still taken at this point, scheduling it again would only alter the
        // finished timer and the chain would end after one launch.
        EXPECT_FALSE(scheduler->isScheduled("hurdleKey1", &target)) << "finished before its callback runs";
        if (launches < 3) scheduler->schedule(launch, &target, 0, 0, 1.0f, false, "hurdleKey1");
    };
    scheduler->schedule(launch, &target, 0, 0, 1.0f, false, "hurdleKey1");
    scheduler->update(0);  // starts the clock
    // Updates 2 and 4 each complete 1.0 s. The timer made in update 2 gets its first tick within
    // that same update; otherwise the second launch would slip to update 5.
    for (int i = 0; i < 4; ++i) scheduler->update(0.5f);
    EXPECT_EQ(launches, 2);  // fired at 1.0 s; the new timer's first tick only started its clock
    for (int i = 0; i < 2; ++i) scheduler->update(0.5f);
    EXPECT_EQ(launches, 3);
    for (int i = 0; i < 10; ++i) scheduler->update(0.5f);
    EXPECT_EQ(launches, 3);
    EXPECT_FALSE(scheduler->isScheduled("hurdleKey1", &target));
}

TEST_F(SchedulerKeys, LiveKeyRescheduledKeepsItsCallbackAndChangesInterval) {
    scheduler->schedule([&](float) { calls.push_back("first"); }, &target, 1.0f, false, "smoke");
    scheduler->update(0);
    // The key is in use, so only the new interval is taken over and the second callback is
    // dropped. Two ticks of 0.25 s then call "first" twice.
    scheduler->schedule([&](float) { calls.push_back("second"); }, &target, 0.25f, false, "smoke");
    scheduler->update(0.25f);
    scheduler->update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));

    // A live once-timer re-scheduled from elsewhere keeps its place: only the first removal runs.
    scheduler->unschedule("smoke", &target);
    calls.clear();
    scheduler->schedule([&](float) { calls.push_back("remove A"); }, &target, 0, 0, 1.0f, false, "removeKey");
    scheduler->update(0);
    scheduler->update(0.5f);
    // 0.5 s of the first timer have passed. It keeps them and fires on the next update; the 3 s
    // that follow would be enough to reveal a second timer.
    scheduler->schedule([&](float) { calls.push_back("remove B"); }, &target, 0, 0, 1.0f, false, "removeKey");
    for (int i = 0; i < 6; ++i) scheduler->update(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"remove A"}));
}

TEST_F(SchedulerKeys, CallbacksMayUnscheduleThemselvesAndOthers) {
    Target other;
    scheduler->schedule(
        [&](float) {
            calls.push_back("self");
            scheduler->unschedule("self", &target);
        },
        &target, 0, false, "self");
    scheduler->schedule(
        [&](float) {
            calls.push_back("killer");
            // "other" already had its clock started by update(0) and would be due in this very
            // tick, but its target comes after this one, so it is dropped before its turn.
            scheduler->unscheduleAllForTarget(&other);
            scheduler->schedule([&](float) { calls.push_back("added"); }, &target, 0, false, "added");
        },
        &target, 0, 0, 0, false, "killer");
    scheduler->schedule([&](float) { calls.push_back("other"); }, &other, 0, false, "other");
    scheduler->update(0);
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    // "added" was scheduled during the tick: its first tick (the same one) only starts its clock.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "killer", "added"}));
    EXPECT_FALSE(scheduler->isScheduled("self", &target));
    EXPECT_FALSE(scheduler->isScheduled("other", &other));
    EXPECT_TRUE(scheduler->isScheduled("added", &target));
}

struct Updatable : Ref {
    Updatable(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    // Not an override: Ref has no update, and scheduleUpdate accepts a type that offers this
    // signature.
    void update(float) { log->push_back(name); }
    std::vector<std::string>* log;
    std::string name;
};

TEST_F(SchedulerKeys, PerFrameUpdatesRunByPriorityBeforeTimers) {
    std::vector<Updatable*> items;
    auto add = [&](const char* name, int priority) {
        auto* u = new Updatable(&calls, name);
        items.push_back(u);
        scheduler->scheduleUpdate(u, priority, false);
    };
    scheduler->schedule([&](float) { calls.push_back("timer"); }, &target, 0, false, "timer");
    add("p5", 5);
    add("z1", 0);
    add("neg", -3);
    add("z2", 0);
    add("system", Scheduler::PRIORITY_SYSTEM);
    scheduler->performFunctionInCocosThread([&] { calls.push_back("posted"); });
    // Starts the timer's clock and uses up the first posted function, so the measured tick below
    // needs a new one.
    scheduler->update(0);
    calls.clear();
    scheduler->performFunctionInCocosThread([&] { calls.push_back("posted"); });
    scheduler->update(0.1f);
    // Lower priorities run first and equal ones in the order they were added, which is why z1
    // precedes z2. Keyed timers follow the per-frame updates, and posted functions come last.
    EXPECT_EQ(calls, (std::vector<std::string>{"system", "neg", "z1", "z2", "p5", "timer", "posted"}));

    // Re-scheduling with another priority moves the entry; unscheduling removes it.
    scheduler->scheduleUpdate(items[1], 10, false);
    // items follows the order of the add calls: items[0] is p5, and items[1], moved from 0 to 10
    // above, is z1, which now runs after z2.
    scheduler->unscheduleUpdate(items[0]);
    calls.clear();
    scheduler->update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"system", "neg", "z2", "z1", "timer"}));
    for (auto* u : items) {
        // p5 was unscheduled earlier, so for it this is a repeat that must do nothing. The count
        // of 1 then shows that the scheduler keeps no reference to any of the objects.
        scheduler->unscheduleUpdate(u);
        EXPECT_EQ(u->getReferenceCount(), 1u);
        u->release();
    }
}

TEST_F(SchedulerKeys, PausedTargetsDoNotAccumulateTime) {
    scheduler->schedule([&](float) { calls.push_back("once"); }, &target, 0, 0, 1.0f, true, "once");
    scheduler->update(0);
    // 5 s pass while the target is paused, five times the delay; counting them would make the
    // timer fire as soon as it resumes.
    for (int i = 0; i < 10; ++i) scheduler->update(0.5f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(scheduler->isTargetPaused(&target));
    scheduler->resumeTarget(&target);
    scheduler->update(0.5f);  // first unpaused tick only starts the clock: the delay counts from here
    scheduler->update(0.5f);
    EXPECT_TRUE(calls.empty());
    scheduler->update(0.5f);
    EXPECT_EQ(calls.size(), 1u);

    // pauseAllTargets / resumeTargets
    scheduler->schedule([&](float) { calls.push_back("tick"); }, &target, 0, false, "tick");
    // Starts the clock of "tick" before the pause, so that the first update after resuming calls
    // it at once.
    scheduler->update(0.1f);
    std::set<void*> paused = scheduler->pauseAllTargets();
    EXPECT_EQ(paused.count(&target), 1u);
    calls.clear();
    scheduler->update(0.1f);
    EXPECT_TRUE(calls.empty());
    // Takes the set returned by pauseAllTargets, so only the targets paused by that call are
    // resumed.
    scheduler->resumeTargets(paused);
    scheduler->update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick"}));
}

TEST_F(SchedulerKeys, FunctionsPostedFromOtherThreadsRunAtTheEndOfTheNextTick) {
    std::atomic<int> runs{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) scheduler->performFunctionInCocosThread([&runs] { ++runs; });
        });
    // Joining first ensures that all 4 x 100 functions are queued before the tick, so the count of
    // 400 does not depend on thread timing.
    for (auto& t : threads) t.join();
    EXPECT_EQ(runs.load(), 0);
    scheduler->update(0);
    EXPECT_EQ(runs.load(), 400);
    // The queue was emptied by the previous tick, so no function may run a second time.
    scheduler->update(0);
    EXPECT_EQ(runs.load(), 400);
}

// ---- node-facing forms --------------------------------------------------------------------------

class TimerNode : public Node {
public:
    static TimerNode* create() {
        auto* n = new TimerNode();
        n->autorelease();
        return n;
    }
    void tick(float) { ++ticks; }
    void update(float) override { ++updates; }
    int ticks = 0;
    int updates = 0;
};

TEST_F(SceneGraphTest, SchedulesMadeBeforeEntryWaitUntilOnEnter) {
    TimerNode* node = TimerNode::create();
    node->retain();  // kept out of the scene across frames (the pool would free it)
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "playTimeOver");
    node->schedule(CC_SCHEDULE_SELECTOR(TimerNode::tick), 0.25f);
    node->scheduleUpdate();
    EXPECT_TRUE(node->isScheduled("playTimeOver"));
    EXPECT_TRUE(node->isScheduled(CC_SCHEDULE_SELECTOR(TimerNode::tick)));
    // 2 s, well past both the 0.5 s delay and the 0.25 s interval, so a timer that ignored the
    // pause would have fired.
    step(120);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->ticks, 0);
    EXPECT_EQ(node->updates, 0);

    scene->addChild(node);
    step(1);  // starts the timers' clocks
    EXPECT_EQ(node->updates, 1);
    step(29);  // 29/60 s after entry: not yet
    EXPECT_EQ(fired, 0);
    // 31/60 s is just over 0.5 s. The extra frame absorbs rounding in the summed steps, and the
    // 0.25 s timer has fired twice by then.
    step(2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("playTimeOver"));
    EXPECT_EQ(node->ticks, 2);

    // Removal without cleanup pauses; adding again resumes; cleanup unschedules everything.
    node->removeFromParentAndCleanup(false);
    step(60);
    EXPECT_EQ(node->ticks, 2);
    EXPECT_TRUE(node->isScheduled(CC_SCHEDULE_SELECTOR(TimerNode::tick)));
    scene->addChild(node);
    step(31);
    EXPECT_GE(node->ticks, 3);
    node->removeFromParentAndCleanup(true);
    EXPECT_FALSE(node->isScheduled(CC_SCHEDULE_SELECTOR(TimerNode::tick)));
    const int updates = node->updates;
    // Entering again only resumes what is still scheduled; cleanup removed the per-frame update,
    // so the count must stay put.
    scene->addChild(node);
    step(10);
    EXPECT_EQ(node->updates, updates);
    node->release();
}

// A layer schedules its per-frame work under one key when it is set up; being set up again, or
// leaving the scene and coming back, must not add a second timer: every frame calls it once, with
// that frame's time (anything more moves per-frame motion several steps a frame).
TEST_F(SceneGraphTest, PerFrameKeyedTimerRunsOnceAFrameThroughRescheduleAndReentry) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<float> dts;
    auto frameWork = [&](float dt) { dts.push_back(dt); };
    node->schedule(frameWork, "frameWork");
    step(1);  // starts the clock
    dts.clear();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Scheduled again both before the node leaves and after it returns, to cover a live key in
        // either state.
        node->schedule(frameWork, "frameWork");
        node->retain();
        node->removeFromParentAndCleanup(false);
        scene->addChild(node);
        node->release();
        node->schedule(frameWork, "frameWork");
        step(10);
        // A duplicate timer would give 20 calls, and a clock restarted by the re-entry would give
        // 9, its first frame being spent on starting.
        ASSERT_EQ(dts.size(), 10u);
        for (float dt : dts) EXPECT_FLOAT_EQ(dt, 1.0f / 60);
        dts.clear();
    }
}

TEST_F(SceneGraphTest, TimerMayRemoveAndDestroyItsOwnNode) {
    bool destroyed = false;
    struct Watched : Node {
        bool* flag = nullptr;
        // The flag is a local of the test, so it can still be read once the node is gone.
        ~Watched() override { *flag = true; }
    };
    auto* node = new Watched();
    node->flag = &destroyed;
    scene->addChild(node);
    node->release();  // the scene holds the only reference
    int calls = 0;
    node->schedule(
        [node, &calls](float) {
            ++calls;
            node->removeFromParent();  // last reference goes; the node must outlive this callback
            // The node's timers are already unscheduled by the removal, so this repeats the work
            // on a timer whose callback is still running.
            node->unscheduleAllCallbacks();
            node->setPosition(1, 1);
        },
        0.0f, "removeFromParentAndCleanup");
    // The first frame starts the clock, the second makes the call, and the third would show a
    // timer that outlived its node.
    step(3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneGraphTest, UnscheduleAllCallbacksFromACallback) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> calls;
    node->schedule([&](float) { calls.push_back("a"); }, "a");
    node->schedule(
        [&](float) {
            calls.push_back("b");
            // Drops "c" before its turn in the same frame, and "b" itself while it runs. "next" is
            // scheduled afterwards and so must survive.
            node->unscheduleAllCallbacks();
            node->scheduleOnce([&](float) { calls.push_back("next"); }, 0.0f, "next");
        },
        "b");
    node->schedule([&](float) { calls.push_back("c"); }, "c");
    // One frame starts the clocks, the next runs "a" and "b", and the remaining two leave room for
    // "next" to fire and for a wrongly repeated call to show.
    step(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "next"}));
}

}  // namespace
