// The action manager: ownership, removal from inside a step, pausing, tags; and actions run through
// the Director's frame loop.

#include <string>
#include <vector>

#include "ActionTestSupport.h"

using namespace cocos2d;
using curiola::test::ActionTest;
using curiola::test::CountedNode;

namespace {

using ActionManagerTest = ActionTest;

}  // namespace

// The manager holds one reference to each running action and one to the target node for as long as
// that node has an action left. Counts are compared with a baseline taken before run(), which
// already includes the fixture's own reference.
TEST_F(ActionManagerTest, RetainsTheNodeAndTheActionOnlyWhileTheyRun) {
    const unsigned nodeRefs = node->getReferenceCount();
    auto* move = MoveBy::create(0.5f, Vec2(1, 0));
    auto* fade = FadeOut::create(1);
    move->retain();
    fade->retain();
    const unsigned actionRefs = move->getReferenceCount();
    run(move);
    run(fade);
    EXPECT_EQ(node->getReferenceCount(), nodeRefs + 1) << "one reference however many actions";
    EXPECT_EQ(move->getReferenceCount(), actionRefs + 1);
    EXPECT_EQ(move->getTarget(), node);
    // The first step of an action is progress 0 whatever dt is, so three steps bring the clock to
    // 0.5 s. That ends the move and leaves the fade halfway, which is why the node is still held.
    // Two more steps reach 1 s.
    step(0.25f, 3);
    EXPECT_EQ(move->getReferenceCount(), actionRefs) << "released once done";
    EXPECT_EQ(node->getReferenceCount(), nodeRefs + 1);
    step(0.25f, 2);
    EXPECT_EQ(node->getReferenceCount(), nodeRefs);
    EXPECT_EQ(fade->getReferenceCount(), actionRefs);
    move->release();
    fade->release();
}

TEST_F(ActionManagerTest, AddingARunningActionAgainIsRefusedButAFinishedOneRunsAgain) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    auto* move = MoveBy::create(0.25f, Vec2(10, 0));
    // The manager lets go of the action when it finishes, and the test runs the same object a
    // second time.
    move->retain();
    run(move);
    run(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    EXPECT_EQ(lines.size(), 1u);
    // The sink captures the local vector by reference, so it has to be cleared before the test
    // returns.
    setLogSink(nullptr);
    step(0.25f, 2);
    // The second run starts from where the first ended: 10 plus another 10 gives the 20 checked
    // below.
    run(move);
    step(0.25f, 2);
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
    move->release();
}

// A node is destroyed by one of its own actions while the manager is stepping it. The sequence has
// to carry on to the next callback with the node still alive, and the last reference may go once
// the step is over.
TEST_F(ActionManagerTest, CallbackMayRemoveItsOwnNode) {
    struct Case {
        const char* name;
        bool useRemoveSelf;
    };
    for (const Case& c : {Case{"CallFunc with removeFromParentAndCleanup", false}, Case{"RemoveSelf", true}}) {
        SCOPED_TRACE(c.name);
        int deaths = 0;
        // Starts at a value no death count can have, so the later check for 0 also proves that the
        // callback ran. parentSeen starts non-null for the same reason.
        int deathsSeenAfterRemoval = -1;
        Node* parentSeen = node;
        auto* child = CountedNode::create(&deaths);
        child->setActionManager(manager);
        node->addChild(child);
        FiniteTimeAction* removal = c.useRemoveSelf
                                        ? static_cast<FiniteTimeAction*>(RemoveSelf::create())
                                        : CallFunc::create([child] { child->removeFromParentAndCleanup(true); });
        // The long move at the end keeps the sequence unfinished at the moment of removal, so the
        // actions are cut short by the cleanup and not by reaching their end.
        child->runAction(Sequence::create(DelayTime::create(0.25f), removal, CallFuncN::create([&](Node* n) {
                                              deathsSeenAfterRemoval = deaths;
                                              parentSeen = n->getParent();
                                          }),
                                          MoveBy::create(1, Vec2(5, 5)), nullptr));
        child->runAction(RotateBy::create(1, 90));
        manager->resumeTarget(child);  // the node is not in a running scene
        PoolManager::getInstance()->getCurrentPool()->clear();  // the parent is the only owner now
        // The first step is progress 0 and the second reaches 0.25 s, where the removal and the
        // callback after it fire in the same step.
        step(0.25f);
        step(0.25f);
        EXPECT_EQ(deathsSeenAfterRemoval, 0) << "alive until the step is over";
        EXPECT_EQ(parentSeen, nullptr);
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(node->getChildrenCount(), 0);
        // Further updates after the node is gone would touch it if the manager had kept an entry
        // for it.
        step(0.25f, 4);
    }
}

// The callback stops the very sequence that is calling it, together with the rotation queued
// behind it, and then adds a move to the same node during the same update.
TEST_F(ActionManagerTest, CallbackMayStopItsNodesActionsAndStartNewOnes) {
    run(Sequence::create(DelayTime::create(0.25f), CallFunc::create([this] {
                             node->stopAllActions();
                             run(MoveBy::create(0.5f, Vec2(10, 0)));
                         }),
                         MoveBy::create(1, Vec2(0, 100)), nullptr));
    run(RotateBy::create(1, 100));
    // The rotation was added second, so its turn comes after the callback. Had it still been
    // stepped at 0.25 s, the angle would be 25.
    step(0.25f, 2);
    EXPECT_LT(node->getRotation(), 1.0f) << "a stopped action is not stepped again in the same update";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    EXPECT_EQ(node->getPositionX(), 0) << "the new action starts at the next update";
    step(0.25f);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
    // The new move spent its progress-0 step above, so two steps of 0.25 s complete its 0.5 s. A y
    // other than 0 would mean that the rest of the stopped sequence had run on.
    step(0.25f, 2);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionManagerTest, CallbackMayStopAnotherNodesActionsAndFreeIt) {
    int deaths = 0;
    auto* other = CountedNode::create(&deaths);
    other->setActionManager(manager);
    run(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { manager->removeAllActionsFromTarget(other); }),
                         nullptr));
    // Added after the sequence on `node`, so `other` comes later in each update and is freed
    // before its turn. It is not made with make(), so the fixture holds no reference to it.
    run(MoveBy::create(1, Vec2(100, 0)), other);
    PoolManager::getInstance()->getCurrentPool()->clear();  // the manager is the only owner of `other`
    step(0.25f);
    EXPECT_EQ(deaths, 0);
    step(0.25f);  // the callback frees `other`, whose turn comes later in this update
    EXPECT_EQ(deaths, 1);
    // One more update goes through the targets after the entry for `other` has been dropped.
    step(0.25f);
}

// The outer callback adds actions to the node being stepped, to a node whose turn is still to come
// in this update, and to a node the manager has not seen. All three have to wait for update 2,
// where they run in target order.
TEST_F(ActionManagerTest, ActionsAddedDuringAnUpdateStartAtTheNextOne) {
    std::vector<std::string> events;
    int update = 0;
    Node* later = make();
    run(CallFunc::create([&] {
        events.push_back("outer@" + std::to_string(update));
        run(CallFunc::create([&] { events.push_back("same node@" + std::to_string(update)); }));
        run(CallFunc::create([&] { events.push_back("other node@" + std::to_string(update)); }), later);
        run(CallFunc::create([&] { events.push_back("new node@" + std::to_string(update)); }), make());
    }));
    run(DelayTime::create(5), later);  // `later` is ticked after `node`
    for (update = 1; update <= 3; ++update) step(1.0f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"outer@1", "same node@2", "other node@2", "new node@2"}));
}

// Three steps reach 0.5 s, which is x = 40. The second spent paused is not counted, and after
// resuming there is no new progress-0 step: two steps cover the remaining 0.5 s.
TEST_F(ActionManagerTest, PausedTargetKeepsItsActionsWithoutProgress) {
    run(MoveBy::create(1, Vec2(80, 0)));
    step(0.25f, 3);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3f);
    manager->pauseTarget(node);
    step(0.25f, 4);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    manager->resumeTarget(node);
    step(0.25f, 2);
    EXPECT_EQ(node->getPositionX(), 80);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionManagerTest, TagsFindAndStopActionsAndStoppingKeepsValues) {
    auto* pulse = run(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 2), ScaleTo::create(0.5f, 1), nullptr)));
    pulse->setTag(5555);
    auto* spin = run(RotateBy::create(1, 360));
    spin->setTag(4096);
    auto* fade = run(FadeOut::create(1));
    fade->setTag(4096);
    auto* slide = run(MoveBy::create(0.25f, Vec2(10, 0)));
    slide->setTag(1234);
    // Keeps the finished action alive so that isDone() can be asked after the manager has released
    // it.
    slide->retain();

    EXPECT_EQ(node->getActionByTag(5555), pulse);
    EXPECT_EQ(node->getActionByTag(4096), spin) << "the first with the tag";
    EXPECT_EQ(node->getActionByTag(99), nullptr);
    // Three steps of 0.125 s reach 0.25 s: the slide ends exactly there, and the pulse is halfway
    // from 1 to 2, hence the scale of 1.5 below.
    step(0.125f, 3);
    EXPECT_TRUE(slide->isDone());
    EXPECT_EQ(node->getActionByTag(1234), nullptr) << "finished and removed";

    const float scale = node->getScale();
    EXPECT_NEAR(scale, 1.5f, 1e-3f);
    node->stopActionByTag(5555);
    // Removes the spin and the fade in one call, whereas the lookup by tag above returned just the
    // first of them.
    node->stopAllActionsByTag(4096);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    const float angle = node->getRotation();
    const uint8_t opacity = node->getOpacity();
    step(0.125f, 4);
    EXPECT_EQ(node->getScale(), scale) << "stopped mid-pulse, the scale stays";
    EXPECT_EQ(node->getRotation(), angle);
    EXPECT_EQ(node->getOpacity(), opacity);
    slide->release();
}

TEST_F(ActionManagerTest, CleanupStopsTheActionsOfTheNodeAndItsDescendants) {
    Node* child = make();
    // Cleanup reaches the child through the parent link. Both nodes come from make(), so their
    // actions sit in the same manager.
    node->addChild(child);
    run(MoveBy::create(1, Vec2(1, 1)));
    run(MoveBy::create(1, Vec2(1, 1)), child);
    run(FadeOut::create(1), child);
    node->cleanup();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0);
}

// Through the Director: a node's actions wait until it is in the running scene, are paused while
// it is out of the scene (removed without cleanup) and gone after removal with cleanup.
TEST(ActionDirectorTest, ActionsFollowTheNodesLifeInTheScene) {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(GLViewNull::create(568, 320));
    // A fixed frame time makes the frame numbers below exact, independent of how fast the test
    // runs.
    director->setFixedDeltaTime(1.0f / 60);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop();

    int frame = 0;
    std::vector<int> fired;
    Node* node = Node::create();
    node->retain();
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { fired.push_back(frame); }), nullptr));
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the loop runs, so a callback inside it records the number of the
            // current frame.
            ++frame;
            director->mainLoop();
        }
    };
    // Forty frames are longer than the 0.5 s delay, so the callback would have fired if time had
    // counted outside the scene.
    frames(40);
    EXPECT_TRUE(fired.empty()) << "not running yet";
    EXPECT_EQ(node->getPositionX(), 0);

    scene->addChild(node);
    const int entered = frame;
    frames(40);
    // The first frame in the scene is progress 0 and 0.5 s takes 30 more, so the callback comes on
    // the 31st.
    EXPECT_EQ(fired, std::vector<int>{entered + 31});

    node->removeFromParentAndCleanup(false);
    const float x = node->getPositionX();
    EXPECT_NEAR(x, 60 * 39 / 60.0f, 0.01f);
    frames(10);
    EXPECT_EQ(node->getPositionX(), x) << "paused while out of the scene";
    scene->addChild(node);
    // 39 frames of progress were made before the removal, and 21 more complete the 60. Re-entering
    // the scene costs no extra progress-0 frame.
    frames(21);
    EXPECT_EQ(node->getPositionX(), 60) << "resumed where it left off";

    node->runAction(RotateBy::create(1, 90));
    frames(10);
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0) << "removal with cleanup stops the actions";
    node->release();
    director->reset();
}
