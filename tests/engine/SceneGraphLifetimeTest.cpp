// Enter and exit, pausing while not running, removal with and without cleanup, and nodes removed or
// destroyed from inside their own callbacks (actions, timers, touch and custom-event handlers).

#include "SceneGraphFixture.h"

using namespace cocos2d;
using curiola::test::SceneGraphTest;

namespace {

// Records its life-cycle calls; the overrides call the base first, as app code does.
class LifeNode : public Node {
public:
    // The node starts with one reference owned by the autorelease pool, so it lasts only until the
    // pool is drained during a step unless a parent or a retain holds it by then.
    static LifeNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* n = new LifeNode();
        n->setName(name);
        n->_log = log;
        n->autorelease();
        return n;
    }
    // The log belongs to the fixture, so it outlives TearDown, where the director is reset; nodes
    // still in the scene at that point can write their last entry.
    ~LifeNode() override {
        if (_log) _log->push_back("~" + getName());
    }
    // Node::onEnter enters the children before it returns, so a child's entry comes before its
    // parent's. The suffix shows up only if the base call left the node not running, so comparing
    // the plain strings also checks that flag.
    void onEnter() override {
        Node::onEnter();
        _log->push_back("enter " + getName() + (isRunning() ? "" : " (not running)"));
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        _log->push_back("finish " + getName());
    }
    void onExit() override {
        Node::onExit();
        _log->push_back("exit " + getName());
    }
    void cleanup() override {
        Node::cleanup();
        _log->push_back("cleanup " + getName());
    }
    // Must be set before the node enters, exits or is cleaned up: only the destructor tests it for
    // null.
    std::vector<std::string>* _log = nullptr;
};

class LifetimeTest : public SceneGraphTest {
protected:
    std::vector<std::string> log;
};

TEST_F(LifetimeTest, AddingToARunningParentEntersAtOnce) {
    LifeNode* parent = LifeNode::create("parent", &log);
    parent->addChild(LifeNode::create("child", &log));
    EXPECT_TRUE(log.empty());
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent", "finish child", "finish parent"}));
    EXPECT_TRUE(parent->isRunning());

    log.clear();
    // This reference carries the node over the gap between its two parents. It is given back only
    // after addChild has taken a new one.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"exit child", "exit parent"}));
    // The child is still attached: removal without cleanup stops the subtree running but leaves it
    // whole.
    EXPECT_FALSE(parent->getChildren()[0]->isRunning());

    log.clear();
    scene->addChild(parent);  // every entry runs onEnter again
    parent->release();
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent", "finish child", "finish parent"}));

    step();  // drains the pool: the scene holds the only reference
    log.clear();
    // The pointer dangles after this call. "~parent" precedes "~child" because the derived
    // destructor logs before the base destructor lets go of the children.
    parent->removeFromParent();  // with cleanup, and the last reference
    EXPECT_EQ(log, (std::vector<std::string>{"exit child", "exit parent", "cleanup child", "cleanup parent", "~parent",
                                             "~child"}));
}

TEST_F(LifetimeTest, ActionsWaitUntilEntryAndSurviveReparenting) {
    Node* node = Node::create();
    // The node has no parent and is not retained here, yet it must survive the pool drains of the
    // next 30 frames. The action manager holds a reference to the target of an action, and that
    // keeps it alive.
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    step(30);
    EXPECT_EQ(node->getPositionX(), 0.0f) << "not running: the action waits";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);

    scene->addChild(node);
    // The action's first tick only starts it, so 31 frames give 30/60 s and 30 of the 60 units.
    // One frame moves the node 1 unit, and the tolerance of 1.01 allows for one frame more or
    // less.
    step(31);
    const float halfway = node->getPositionX();
    EXPECT_NEAR(halfway, 30.0f, 1.01f);

    node->retain();
    node->removeFromParentAndCleanup(false);
    step(30);
    EXPECT_EQ(node->getPositionX(), halfway) << "paused while out of the scene";
    Node* other = Node::create();
    scene->addChild(other);
    other->addChild(node);
    node->release();
    // About 30 frames of the move are left, so 40 finish it with some to spare, after which the
    // action must be gone from the node.
    step(40);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(LifetimeTest, CleanupStopsDescendantsActionsAndTimers) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    int ticks = 0;
    child->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
    // 20 frames are a third of a second, enough for the 0.1 s timer to fire. Without this check, a
    // timer that never worked would pass the checks after cleanup too.
    step(20);
    EXPECT_GT(ticks, 0);
    parent->retain();
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(child->isScheduled("tick"));
    // The child is re-added without a new action, so its angle is compared exactly: an action that
    // survived cleanup would turn it by 6 degrees a frame.
    const float angle = child->getRotation();
    scene->addChild(parent);
    parent->release();
    step(20);
    EXPECT_EQ(child->getRotation(), angle);
}

TEST_F(LifetimeTest, CallFuncRemovesItsOwnNode) {
    LifeNode* node = LifeNode::create("hand", &log);
    scene->addChild(node);
    // The callbacks capture a bare pointer, so they do not keep the node alive. If the second one
    // still runs after the removal, it touches the node, which therefore has to outlive that step
    // of the sequence.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([node] { node->removeFromParent(); }),
                                     CallFunc::create([node] { node->setVisible(false); }), nullptr));
    step(10);
    ASSERT_FALSE(log.empty());
    // Destruction must be the very last entry: an exit or cleanup logged after it would mean a
    // call on a dead node.
    EXPECT_EQ(log.back(), "~hand");
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

TEST_F(LifetimeTest, CallFuncNRemovesChildrenAndStopsItsOwnActions) {
    Node* node = Node::create();
    scene->addChild(node);
    for (int i = 0; i < 3; ++i) node->addChild(LifeNode::create("c" + std::to_string(i), &log));
    node->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
    // The sequence runs on the node it is stopping, so stopAllActions ends both the endless
    // rotation and the action whose callback is executing.
    node->runAction(Sequence::create(DelayTime::create(0.05f), CallFuncN::create([](Node* n) {
                                         n->removeAllChildrenWithCleanup(true);
                                         n->stopAllActions();
                                     }),
                                     nullptr));
    step(10);
    EXPECT_EQ(node->getChildrenCount(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "~c1"), 1);
}

TEST_F(LifetimeTest, TouchHandlerRemovesItsOwnLayer) {
    auto* layer = Layer::create();
    scene->addChild(layer);
    auto* listener = EventListenerTouchOneByOne::create();
    int began = 0;
    listener->onTouchBegan = [layer, &began](Touch*, Event*) {
        // The counter lives in the test, not in the layer, so it can be read after the removal.
        // Returning true then claims a touch for a listener whose node has already left the scene.
        ++began;
        layer->removeFromParentAndCleanup(true);  // destroys the layer and its listener
        return true;
    };
    listener->onTouchEnded = [](Touch*, Event*) {};
    // Scene-graph priority ties the listener to the layer, so it goes with the layer and the
    // second tap finds nothing to call.
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    step();  // drains the pool: the scene holds the only reference to the layer
    view->simulateTap(100, 100);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0);
    view->simulateTap(100, 100);
    EXPECT_EQ(began, 1);
    step(2);
}

TEST_F(LifetimeTest, CustomEventHandlerDestroysTheRaisersStage) {
    // A controller replaces the raiser's stage inside the dispatch the raiser started from its timer.
    Node* controller = Node::create();
    scene->addChild(controller);
    Node* stage = LifeNode::create("stage1", &log);
    controller->addChild(stage);
    Node* next = nullptr;
    auto* listener = EventListenerCustom::create("stage_done", [&](EventCustom*) {
        controller->removeAllChildrenWithCleanup(true);
        next = LifeNode::create("stage2", &log);
        controller->addChild(next);
    });
    // A fixed-priority listener belongs to no node, so it survives the change of stage. It
    // captures locals by reference and must therefore be removed by hand before the test returns.
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    Node* raiser = LifeNode::create("raiser", &log);
    stage->addChild(raiser);
    step();  // drains the pool: only the tree holds the stage and the raiser
    raiser->scheduleOnce(
        [raiser](float) {
            raiser->getEventDispatcher()->dispatchCustomEvent("stage_done");  // the last thing it does
        },
        0.05f, "finish");
    step(10);
    director->getEventDispatcher()->removeEventListener(listener);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(controller->getChildren(), std::vector<Node*>{next});
    // Both old nodes are gone, and stage2 entered after stage1 left.
    auto pos = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    // For a missing entry, pos returns log.size(), so "less than size" means that the destructor
    // was logged.
    EXPECT_LT(pos("~raiser"), static_cast<long>(log.size()));
    EXPECT_LT(pos("~stage1"), static_cast<long>(log.size()));
    EXPECT_LT(pos("exit stage1"), pos("enter stage2"));
}

// A node whose destructor reaches back into the engine, as layers that own other nodes do.
class Owner : public Node {
public:
    // A bare pointer that is not retained: it is valid only while something else, here the scene,
    // keeps the sibling alive until the owner's destructor runs.
    Node* sibling = nullptr;
    // This body runs before Node's own destructor, so the base members, including
    // _eventDispatcher, can still be used.
    ~Owner() override {
        unscheduleAllCallbacks();
        stopAllActions();
        if (sibling) sibling->removeFromParentAndCleanup(true);
        _eventDispatcher->removeEventListenersForTarget(this);
    }
};

TEST_F(LifetimeTest, DestructorsMayRemoveOtherNodes) {
    auto* owner = new Owner();
    Node* sibling = LifeNode::create("sibling", &log);
    owner->sibling = sibling;
    scene->addChild(owner);
    scene->addChild(sibling);
    // Gives back the reference from new, leaving the owner to the scene and, once an action runs
    // on it, the action manager.
    owner->release();
    owner->schedule([](float) {}, "t");
    owner->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    step(2);
    // The scene's list of children thus changes while the scene is still emptying it, and both
    // nodes must come out once.
    scene->removeAllChildren();  // the owner goes first and removes its sibling on the way
    EXPECT_EQ(scene->getChildrenCount(), 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "~sibling"), log.end());
    step(2);
}

TEST_F(LifetimeTest, ExitCallbackRemovingASiblingDuringRemoveAll) {
    struct Remover : LifeNode {
        Node* victim = nullptr;
        // Unlike the destructor case above, the remover is still alive here and the sibling
        // disappears during the exit phase of the removal.
        void onExit() override {
            LifeNode::onExit();
            if (victim) victim->removeFromParent();
        }
    };
    auto* remover = new Remover();
    remover->setName("remover");
    remover->_log = &log;
    Node* victim = LifeNode::create("victim", &log);
    remover->victim = victim;
    scene->addChild(remover);
    remover->release();
    scene->addChild(victim);
    step();
    scene->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(scene->getChildrenCount(), 0);
    // The victim is a target of both the outer removal and the callback; a count of exactly one
    // shows that neither path skips or repeats its destruction.
    EXPECT_EQ(std::count(log.begin(), log.end(), "~victim"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "~remover"), 1);
}

}  // namespace

namespace {

// A layer that colours itself again as it enters (two runner activities do): only its colour and
// size change; its children, timers, actions and listeners stay as they were.
TEST_F(SceneGraphTest, LayerColorInitialisedAgainWhileLiveKeepsItsChildrenTimersAndActions) {
    auto* layer = LayerColor::create(Color4B(0, 0, 0, 0), 100, 50);
    auto* child = Node::create();
    layer->addChild(child);
    layer->setPosition(Vec2(10, 20));
    scene->addChild(layer);
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, "tick");
    child->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    step(6);

    // This overload takes no size, so the 100x50 layer grows to the window's 568x320, and its
    // opacity goes from 0 to 255.
    ASSERT_TRUE(layer->initWithColor(Color4B(130, 255, 255, 255)));
    EXPECT_EQ(layer->getColor(), Color3B(130, 255, 255));
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getContentSize(), director->getWinSize());
    EXPECT_EQ(layer->getPosition(), Vec2(10, 20));
    EXPECT_EQ(child->getParent(), layer);
    EXPECT_TRUE(layer->isRunning());
    const int before = ticks;
    // With the 6 frames before the second initialisation this makes 66, more than the child's 1 s
    // move needs. A move that was stopped or restarted by the call would fall short of 60.
    step(60);
    EXPECT_GT(ticks, before) << "its timer goes on";
    EXPECT_NEAR(child->getPositionX(), 60.0f, 0.5f) << "its child's action ran to its end";
}

}  // namespace
