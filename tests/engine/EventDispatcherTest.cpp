/*
 * Runs custom, touch and keyboard listeners through the event dispatcher of a running scene and
 * checks who hears an event, in which order, and how long listeners and nodes live. Most tests
 * register callbacks that append a tag to a local trace, dispatch synchronously, and compare the
 * whole trace, so a missing, extra or misplaced call fails alike. Listeners attached to a node
 * follow its drawing order and running state, while fixed-priority ones run before or after them
 * by sign. Where lifetime matters, the autorelease pool is cleared by hand, because the references
 * it holds would otherwise hide an early or late destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

using Trace = std::vector<std::string>;

// The tag is copied into the callback, but the trace is held by pointer and must outlive any
// dispatch that reaches the listener.
EventListenerCustom* custom(const std::string& name, Trace* trace, const std::string& tag) {
    return EventListenerCustom::create(name, [trace, tag](EventCustom*) { trace->push_back(tag); });
}

}  // namespace

class CustomEventTest : public RunningSceneTest {};

TEST_F(CustomEventTest, DispatchIsSynchronousAndPassesThePayloadUntouched) {
    struct Payload {
        int value = 42;
    } payload;
    std::vector<void*> seen;
    auto* node = addNode();
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("quiz", [&](EventCustom* e) { seen.push_back(e->getUserData()); }), node);
    // This registers at a positive fixed priority, so it runs after the node's listener: `seen[0]`
    // comes from the node and `seen[1]` from here.
    dispatcher->addCustomEventListener("quiz", [&](EventCustom* e) {
        seen.push_back(e->getUserData());
        // The second dispatch passes no payload, so the pointer has to be tested before it is
        // used.
        if (auto* p = static_cast<Payload*>(e->getUserData())) p->value++;  // the receiver's to use
    });

    dispatcher->dispatchCustomEvent("quiz", &payload);
    ASSERT_EQ(seen.size(), 2u);  // both ran before dispatchCustomEvent returned
    EXPECT_EQ(seen[0], &payload);
    EXPECT_EQ(seen[1], &payload);
    EXPECT_EQ(payload.value, 43);

    dispatcher->dispatchCustomEvent("quiz");
    EXPECT_EQ(seen.back(), nullptr);
    // No listener has this name, so the count stays at 4: two calls for each of the two "quiz"
    // dispatches.
    dispatcher->dispatchCustomEvent("other", &payload);
    EXPECT_EQ(seen.size(), 4u);
}

// Registration is shuffled on purpose, so the expected order can come only from priorities and
// drawing order. Registration order decides just between listeners of the same node, B1 before B2.
TEST_F(CustomEventTest, OrderIsNegativeFixedThenTopMostNodeFirstThenPositiveFixed) {
    Trace trace;
    // Drawn order: A, C (child of A), E (B's child at z -1), B, D (global z 5, drawn last of all).
    auto* a = addNode(nullptr, 0);
    auto* b = addNode(nullptr, 1);
    auto* c = addNode(a, 0);
    auto* d = addNode(a, -1);
    // The global z outranks the tree: D is A's child at local z -1, yet it is drawn last and
    // therefore hears first among the nodes.
    d->setGlobalZOrder(5);
    auto* e = addNode(b, -1);

    dispatcher->addEventListenerWithFixedPriority(custom("ev", &trace, "fixed+10"), 10);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("ev", &trace, "A"), a);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("ev", &trace, "B1"), b);
    dispatcher->addEventListenerWithFixedPriority(custom("ev", &trace, "fixed-1"), -1);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("ev", &trace, "C"), c);
    dispatcher->addCustomEventListener("ev", [&](EventCustom*) { trace.push_back("fixed+1"); });
    dispatcher->addEventListenerWithSceneGraphPriority(custom("ev", &trace, "D"), d);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("ev", &trace, "B2"), b);
    dispatcher->addEventListenerWithFixedPriority(custom("ev", &trace, "fixed-5"), -5);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("ev", &trace, "E"), e);

    dispatcher->dispatchCustomEvent("ev");
    EXPECT_EQ(trace, (Trace{"fixed-5", "fixed-1", "D", "B1", "B2", "E", "C", "A", "fixed+1", "fixed+10"}));

    // A z-order change re-sorts before the next dispatch: A now draws above B.
    trace.clear();
    // Drawing order becomes E, B, A, C, D. Reversed for events it gives D, C, A, B, E, with both
    // of B's listeners in B's place.
    a->setLocalZOrder(2);
    dispatcher->dispatchCustomEvent("ev");
    EXPECT_EQ(trace, (Trace{"fixed-5", "fixed-1", "D", "C", "A", "B1", "B2", "E", "fixed+1", "fixed+10"}));
}

TEST_F(CustomEventTest, ListenersAddedOrRemovedDuringDispatch) {
    Trace trace;
    // Held by pointer because the callback of the first listener removes it while the dispatch
    // that would reach it is running.
    EventListenerCustom* second = custom("ev", &trace, "second");
    EventListenerCustom* late = custom("ev", &trace, "late");
    EventListenerCustom* probe = custom("probe", &trace, "probe");
    // These two are registered only from inside callbacks, so the test keeps its own reference
    // until it has finished with them.
    late->retain();
    probe->retain();

    dispatcher->addEventListenerWithFixedPriority(
        EventListenerCustom::create("ev",
                                    [&](EventCustom*) {
                                        trace.push_back("first");
                                        dispatcher->removeEventListener(second);  // later in this dispatch: not called
                                        dispatcher->addEventListenerWithFixedPriority(
                                            late, 3);  // not for the event being dispatched
                                        dispatcher->dispatchCustomEvent("nested");  // runs at once, inside this call
                                        dispatcher->dispatchCustomEvent("probe");   // added in the nested one: not yet
                                    }),
        1);
    dispatcher->addEventListenerWithFixedPriority(second, 2);
    dispatcher->addCustomEventListener("nested", [&](EventCustom*) {
        trace.push_back("nested");
        dispatcher->addEventListenerWithFixedPriority(probe, 1);
    });

    // The trace holds two entries: `second` was removed before its turn, and `late` and `probe`
    // wait until the outermost dispatch ends, even though `probe` was added in a nested dispatch
    // that had already returned.
    dispatcher->dispatchCustomEvent("ev");
    EXPECT_EQ(trace, (Trace{"first", "nested"}));

    // Once the outermost dispatch has ended, the added listeners are registered.
    trace.clear();
    dispatcher->removeCustomEventListeners("nested");
    dispatcher->dispatchCustomEvent("probe");
    EXPECT_EQ(trace, (Trace{"probe"}));
    EXPECT_EQ(dispatcher->getListenerCount("ev"), 2u);  // first and late
    late->release();
    probe->release();
}

TEST_F(CustomEventTest, RemovalInsideADispatchStopsLaterListenersAndFreesNothingEarly) {
    Trace trace;
    auto* node = addNode();
    // Declared before the listener is created because the callback captures the variable by
    // reference and reads it when it runs.
    EventListenerCustom* self = nullptr;
    std::string tag = "self";  // copied into the callback, which lives inside the listener
    self = EventListenerCustom::create("ev", [&, tag](EventCustom*) {
        dispatcher->removeEventListener(self);  // the dispatcher held the only reference
        trace.push_back(tag + " removed");      // the callback is still intact
        // This also drops the "after" listener at priority 5, which has not had its turn.
        // "before", at -5, has already run.
        dispatcher->removeAllEventListeners();
        trace.push_back(tag + " removed all");
    });
    dispatcher->addEventListenerWithSceneGraphPriority(self, node);
    dispatcher->addEventListenerWithFixedPriority(custom("ev", &trace, "after"), 5);
    dispatcher->addEventListenerWithFixedPriority(custom("ev", &trace, "before"), -5);
    // Drops the references left by `create`, so the dispatcher alone owns the listeners and
    // removing `self` would free a callback that is still running if the dispatcher did not hold
    // on to it.
    PoolManager::getInstance()->getCurrentPool()->clear();

    dispatcher->dispatchCustomEvent("ev");
    EXPECT_EQ(trace, (Trace{"before", "self removed", "self removed all"}));
    EXPECT_FALSE(dispatcher->hasEventListener("ev"));
    trace.clear();
    dispatcher->dispatchCustomEvent("ev");
    EXPECT_TRUE(trace.empty());
}

// The three "reload" listeners are registered in different ways, on a node, at a fixed priority
// and through the shorthand, to show that the name alone decides. "keep" must survive.
TEST_F(CustomEventTest, RemovalByNameRemovesEveryOwnersListenersOfThatNameOnly) {
    Trace trace;
    dispatcher->addEventListenerWithSceneGraphPriority(custom("reload", &trace, "node"), addNode());
    dispatcher->addEventListenerWithFixedPriority(custom("reload", &trace, "fixed"), 20);
    dispatcher->addCustomEventListener("reload", [&](EventCustom*) { trace.push_back("anon"); });
    dispatcher->addCustomEventListener("keep", [&](EventCustom*) { trace.push_back("keep"); });

    dispatcher->removeCustomEventListeners("reload");
    dispatcher->dispatchCustomEvent("reload");
    dispatcher->dispatchCustomEvent("keep");
    EXPECT_EQ(trace, (Trace{"keep"}));
    EXPECT_EQ(dispatcher->getListenerCount("reload"), 0u);
}

TEST_F(CustomEventTest, SceneGraphListenersHearOnlyWhileTheirNodeRuns) {
    Trace trace;
    auto* node = Node::create();
    // The node starts outside the scene and leaves it again midway, so the test holds a reference
    // of its own.
    node->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(custom("ev", &trace, "node"), node);

    // The steps build on one another: each acts on the state left by the step before, so their
    // order matters. Removal without cleanup silences the listener but keeps it registered, which
    // is why adding the node again is enough for it to hear.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool heard;
    } steps[] = {
        {"never added", [] {}, false},
        {"added to the running scene", [&] { scene->addChild(node); }, true},
        {"removed without cleanup", [&] { node->removeFromParentAndCleanup(false); }, false},
        {"added again", [&] { scene->addChild(node); }, true},
        {"paused as a target", [&] { dispatcher->pauseEventListenersForTarget(node); }, false},
        {"resumed as a target", [&] { dispatcher->resumeEventListenersForTarget(node); }, true},
        {"listeners disabled", [&] { dispatcher->setEnabled(false); }, false},
        {"listeners enabled", [&] { dispatcher->setEnabled(true); }, true},
    };
    for (auto& step : steps) {
        trace.clear();
        step.act();
        dispatcher->dispatchCustomEvent("ev");
        EXPECT_EQ(trace.size(), step.heard ? 1u : 0u) << step.what;
    }

    // Three references have to go before the node is destroyed: the scene's here, the test's own
    // next, and the autorelease pool's last.
    node->removeFromParent();
    node->release();
    PoolManager::getInstance()->getCurrentPool()->clear();  // destroyed: its listener goes with it
    EXPECT_EQ(dispatcher->getListenerCount("ev"), 0u);
}

TEST_F(CustomEventTest, PauseAndResumeForATargetSpareItsChildrenUnlessRecursive) {
    Trace trace;
    auto* layer = addNode();
    auto* child = addNode(layer);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("ev", &trace, "layer"), layer);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("ev", &trace, "child"), child);

    dispatcher->pauseEventListenersForTarget(layer);
    dispatcher->dispatchCustomEvent("ev");
    EXPECT_EQ(trace, (Trace{"child"}));

    trace.clear();
    // The layer is already paused; the recursive call adds the child, so nobody hears.
    dispatcher->pauseEventListenersForTarget(layer, true);
    dispatcher->dispatchCustomEvent("ev");
    EXPECT_TRUE(trace.empty());

    trace.clear();
    // Without the recursive flag only the layer wakes, although the pause had covered both.
    dispatcher->resumeEventListenersForTarget(layer);
    dispatcher->dispatchCustomEvent("ev");
    EXPECT_EQ(trace, (Trace{"layer"}));

    trace.clear();
    dispatcher->resumeEventListenersForTarget(layer, true);
    // Removal follows the same rule: the child's listener survives this call and goes with the
    // recursive one below.
    dispatcher->removeEventListenersForTarget(layer);
    dispatcher->dispatchCustomEvent("ev");
    EXPECT_EQ(trace, (Trace{"child"}));
    dispatcher->removeEventListenersForTarget(layer, true);
    EXPECT_EQ(dispatcher->getListenerCount("ev"), 0u);
}

// A handler that tears down the raiser's layer (and so the raiser's node) while the raiser's callback
// is still on the stack, then builds a new layer whose listener must not hear this event.
TEST_F(CustomEventTest, HandlerDestroysTheRaisersLayerInsideTheDispatch) {
    Trace trace;
    int destroyed = 0;
    // Counts its own destruction, so the callbacks can check at which point the node really dies.
    struct Stage : Node {
        int* counter = nullptr;
        ~Stage() override { ++*counter; }
    };
    auto* stage = new Stage();
    stage->counter = &destroyed;
    scene->addChild(stage);
    // Gives up the reference from `new`, which leaves the scene as the stage's only owner.
    stage->release();
    auto* raiser = addNode(stage);

    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create(
            "swap",
            [&](EventCustom* e) {
                trace.push_back("controller");
                EXPECT_EQ(e->getCurrentTarget(), stage);
                stage->removeFromParentAndCleanup(true);  // last owner gone; kept alive until this returns
                EXPECT_EQ(destroyed, 0);
                // Added while "swap" is being dispatched, so it must stay silent until a later
                // dispatch.
                dispatcher->addEventListenerWithSceneGraphPriority(custom("swap", &trace, "new stage"), addNode());
            }),
        stage);
    // Attached to the same node after the controller, so it would run second, but the stage's
    // removal with cleanup takes it out before its turn.
    dispatcher->addEventListenerWithSceneGraphPriority(custom("swap", &trace, "stage, after"), stage);
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("raise",
                                    [&](EventCustom*) {
                                        // The nested dispatch keeps the stage alive only until it
                                        // returns. The stage is therefore gone on the next line,
                                        // while the raiser is still held by the outer dispatch
                                        // that is running this callback.
                                        dispatcher->dispatchCustomEvent("swap");
                                        trace.push_back("raiser returns");
                                        EXPECT_EQ(destroyed, 1);
                                        EXPECT_EQ(raiser->getParent(), nullptr);  // the raiser itself is still held
                                    }),
        raiser);
    // Releases the pool's hold on the raiser and the listeners, so that their lifetime depends on
    // the scene and the dispatcher alone.
    PoolManager::getInstance()->getCurrentPool()->clear();

    dispatcher->dispatchCustomEvent("raise");
    EXPECT_EQ(trace, (Trace{"controller", "raiser returns"}));

    trace.clear();
    dispatcher->dispatchCustomEvent("swap");
    EXPECT_EQ(trace, (Trace{"new stage"}));
    // Destroying the raiser took its listener along.
    EXPECT_EQ(dispatcher->getListenerCount("raise"), 0u);
}

TEST_F(CustomEventTest, StopPropagationEndsTheDispatch) {
    Trace trace;
    // A negative priority puts the stopper ahead of the node's listener, which must then never
    // run.
    dispatcher->addEventListenerWithFixedPriority(EventListenerCustom::create("ev",
                                                                              [&](EventCustom* e) {
                                                                                  trace.push_back("stopper");
                                                                                  e->stopPropagation();
                                                                              }),
                                                  -1);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("ev", &trace, "node"), addNode());
    dispatcher->dispatchCustomEvent("ev");
    EXPECT_EQ(trace, (Trace{"stopper"}));
}

// Three registrations are refused: a one-by-one touch listener without a began callback, fixed
// priority 0, which is reserved for node listeners, and a listener that is already registered.
// Each must log, hence at least 3 lines.
TEST_F(CustomEventTest, InvalidRegistrationsAreRefusedWithALogLine) {
    LogCapture logs;
    auto* touchWithoutBegan = EventListenerTouchOneByOne::create();
    dispatcher->addEventListenerWithSceneGraphPriority(touchWithoutBegan, addNode());
    EXPECT_FALSE(touchWithoutBegan->isRegistered());

    auto* listener = EventListenerCustom::create("ev", [](EventCustom*) {});
    dispatcher->addEventListenerWithFixedPriority(listener, 0);
    EXPECT_FALSE(listener->isRegistered());
    // The refusal above left the listener unregistered, so the same object can still be added
    // here. The next call must not change its priority from 4 to 5.
    dispatcher->addEventListenerWithFixedPriority(listener, 4);
    dispatcher->addEventListenerWithFixedPriority(listener, 5);  // already registered
    EXPECT_EQ(listener->getFixedPriority(), 4);
    EXPECT_EQ(dispatcher->getListenerCount("ev"), 1u);
    EXPECT_GE(logs.lines.size(), 3u);
}

TEST_F(CustomEventTest, BackKeyIsEscapeAndReachesKeyboardListeners) {
    // The two names share one value, so a simulated escape press satisfies the comparisons with
    // the back key below.
    static_assert(EventKeyboard::KeyCode::KEY_BACK == EventKeyboard::KeyCode::KEY_ESCAPE);
    Trace trace;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](EventKeyboard::KeyCode k, Event*) {
        trace.push_back(k == EventKeyboard::KeyCode::KEY_BACK ? "back down" : "other down");
    };
    keys->onKeyReleased = [&](EventKeyboard::KeyCode k, Event*) {
        trace.push_back(k == EventKeyboard::KeyCode::KEY_BACK ? "back up" : "other up");
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, addNode());

    view->simulateKey(GLView::KEY_DOWN, EventKeyboard::KeyCode::KEY_ESCAPE);
    view->simulateKey(GLView::KEY_UP, EventKeyboard::KeyCode::KEY_ESCAPE);
    // A different key shows that the callbacks tell keys apart. It is never released, so the trace
    // ends after three entries.
    view->simulateKey(GLView::KEY_DOWN, EventKeyboard::KeyCode::KEY_A);
    EXPECT_EQ(trace, (Trace{"back down", "back up", "other down"}));
}
