// Director: frame order, time steps, scene switching and the lifetime of replaced scenes, the
// autorelease pool, sizes and coordinate conversion; LayerColor; Application.

#include <cstdlib>

#include "SceneGraphFixture.h"

using namespace cocos2d;
using curiola::test::RecordingNode;
using curiola::test::SceneGraphTest;

namespace {

class LoggingScene : public Scene {
public:
    // The scene starts with the reference from new, which autorelease() hands to the pool; it
    // lives past the frame only if the director takes it. The log pointer must be set before the
    // scene enters, exits or dies, as all three write through it without a check.
    static LoggingScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* s = new LoggingScene();
        s->init();
        s->setName(name);
        s->_log = log;
        s->autorelease();
        return s;
    }
    ~LoggingScene() override { _log->push_back("~" + getName()); }
    void onEnter() override {
        // The base class runs first, so the line is logged once the scene and its children have
        // entered.
        Scene::onEnter();
        _log->push_back("enter " + getName());
    }
    void onExit() override {
        Scene::onExit();
        _log->push_back("exit " + getName());
    }
    std::vector<std::string>* _log = nullptr;
};

class LoggingNode : public Node {
public:
    static LoggingNode* create(std::vector<std::string>* log) {
        auto* n = new LoggingNode();
        n->_log = log;
        n->autorelease();
        return n;
    }
    // Runs only after scheduleUpdate() has been called on the node.
    void update(float) override { _log->push_back("update"); }
    std::vector<std::string>* _log = nullptr;
};

// Left in the autorelease pool with no other owner, it logs at the moment the pool is drained.
struct Pooled : Ref {
    explicit Pooled(std::vector<std::string>* log) : log(log) {}
    ~Pooled() override { log->push_back("drained"); }
    std::vector<std::string>* log;
};

class DirectorFrameTest : public SceneGraphTest {
protected:
    std::vector<std::string> log;
};

TEST_F(DirectorFrameTest, OneFrameRunsInputTimeSceneSwitchDrawingThenThePool) {
    LoggingScene* first = LoggingScene::create("A", &log);
    director->replaceScene(first);
    // Replacing only records the next scene; this frame makes it the running one.
    step();
    LoggingNode* node = LoggingNode::create(&log);
    first->addChild(node);
    node->scheduleUpdate();
    node->schedule([this](float) { log.push_back("timer"); }, "timer");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("input");
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    step();  // timers start their clocks

    LoggingScene* second = LoggingScene::create("B", &log);
    second->addChild(RecordingNode::create("draw", &log));
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), first) << "a replacement waits for the next frame";
    node->runAction(CallFunc::create([this] { log.push_back("action"); }));
    director->getScheduler()->performFunctionInCocosThread([this] { log.push_back("posted"); });
    (new Pooled(&log))->autorelease();
    view->queuePointerEvent(GLView::POINTER_PRESSED, 7, 10, 10);
    // Drops the lines of the setup frames, so the log holds exactly one frame.
    log.clear();
    step();
    // The switch comes after input, actions, updates, timers and posted functions, so scene A
    // still gets a full tick, yet B is already the scene drawn. A dies on leaving since nothing
    // else holds it, and the pool is drained last, so autoreleased objects survive the whole
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"input", "action", "update", "timer", "posted", "exit A", "~A", "enter B",
                                             "draw", "drained"}));
    EXPECT_EQ(director->getRunningScene(), second);
    // Ends the touch that was begun above, so pointer 7 is not left pressed.
    view->queuePointerEvent(GLView::POINTER_RELEASED, 7, 10, 10);
    step();
}

TEST_F(DirectorFrameTest, PushedSceneKeepsTheOldOnePausedAndPopReturnsToIt) {
    LoggingScene* base = LoggingScene::create("base", &log);
    director->replaceScene(base);
    step();
    int ticks = 0;
    base->schedule([&ticks](float) { ++ticks; }, "tick");
    step(2);
    const int before = ticks;

    director->pushScene(LoggingScene::create("top", &log));
    log.clear();
    step();  // the old scene still ticks in this frame, then leaves
    // There is no "~base" here: the scene stack still holds the covered scene, unlike one that is
    // replaced.
    EXPECT_EQ(log, (std::vector<std::string>{"exit base", "enter top"}));
    EXPECT_EQ(ticks, before + 1);
    step(4);
    EXPECT_EQ(ticks, before + 1) << "the covered scene is paused, not cleaned up";
    EXPECT_EQ(director->getScenesCount(), 2);

    log.clear();
    director->popScene();
    step();
    // The popped scene has no owner left and is destroyed before the one beneath enters again.
    EXPECT_EQ(log, (std::vector<std::string>{"exit top", "~top", "enter base"}));
    step(2);
    // The timer survived being covered. How many ticks the two frames give is left open; only that
    // counting goes on is required.
    EXPECT_GT(ticks, before);
    EXPECT_TRUE(base->isScheduled("tick"));
}

TEST_F(DirectorFrameTest, ReplacingTwiceBeforeAFrameDropsTheFirstReplacement) {
    director->replaceScene(LoggingScene::create("never", &log));
    director->replaceScene(LoggingScene::create("shown", &log));
    step();
    EXPECT_EQ(director->getRunningScene()->getName(), "shown");
    // The dropped scene was never entered; it goes with the pool at the end of the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"enter shown", "~never"}));
}

TEST_F(SceneGraphTest, DeltaTimeIsZeroAfterStartAndResume) {
    EXPECT_EQ(director->getDeltaTime(), 0.0f);  // the fixture's first frame
    step();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60.0f);

    int ticks = 0;
    scene->schedule([&ticks](float) { ++ticks; }, "tick");
    step();
    director->pause();
    // Buffer swaps stand for drawn frames, which lets the test tell drawing from ticking during
    // the pause.
    const unsigned swaps = view->getSwapCount();
    const int ticksBefore = ticks;
    step(3);
    EXPECT_EQ(ticks, ticksBefore) << "a paused director does not tick";
    EXPECT_EQ(view->getSwapCount(), swaps + 3) << "but still draws";
    director->resume();
    step();
    // The first frame after resuming has no delta, so the time spent paused does not reach timers
    // and actions as one big jump.
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    step();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60.0f);

    // A delta passed in is used as it is, in place of the measured or fixed one.
    director->mainLoop(0.25f);
    EXPECT_EQ(director->getDeltaTime(), 0.25f);
    director->setNextDeltaTimeZero(true);
    step();
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
}

TEST_F(SceneGraphTest, SizesAndConversionFollowTheView) {
    EXPECT_EQ(director->getWinSize(), Size(568, 320));
    EXPECT_EQ(director->getVisibleSize(), Size(568, 320));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
    // UI coordinates have y pointing down from the top, GL coordinates up from the bottom: 320 -
    // 20 = 300. The same subtraction converts back.
    EXPECT_EQ(director->convertToGL(Vec2(10, 20)), Vec2(10, 300));
    EXPECT_EQ(director->convertToUI(Vec2(10, 300)), Vec2(10, 20));
    EXPECT_EQ(scene->getContentSize(), Size(568, 320));

    // The viewport follows the view's frame and policy: letterboxed when the aspect differs.
    view->setFrameSize(1200, 640);
    step();
    EXPECT_EQ(view->getLastViewportInPixels(), Rect(32, 0, 1136, 640));
    EXPECT_EQ(director->getWinSize(), Size(568, 320));
    // The height of 320 fixes the scale at 640 / 320 = 2, so the design width becomes 1200 / 2 =
    // 600 and the viewport fills the frame without bars.
    view->setDesignResolutionSize(600, 320, ResolutionPolicy::FIXED_HEIGHT);
    step();
    EXPECT_EQ(director->getWinSize(), Size(600, 320));
    EXPECT_EQ(view->getLastViewportInPixels(), Rect(0, 0, 1200, 640));
    // Back to the 568 x 320 design size, on which the projection checks below depend.
    view->setDesignResolutionSize(568, 320, ResolutionPolicy::SHOW_ALL);
    view->setFrameSize(568, 320);
    step();

    // The default projection maps z = 0 one to one onto design points.
    const Mat4& projection = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    for (const Vec2& p : {Vec2(0, 0), Vec2(568, 320), Vec2(100, 250)}) {
        const Vec3 clip = projection.transformPoint(Vec3(p.x, p.y, 0));
        // Clip space runs from -1 to 1 over the design size: x = 0 gives -1, x = 568 gives 568 /
        // 284 - 1 = 1, and y = 250 gives 250 / 160 - 1 = 0.5625.
        EXPECT_NEAR(clip.x, p.x / 284.0f - 1.0f, 1e-4f);
        EXPECT_NEAR(clip.y, p.y / 160.0f - 1.0f, 1e-4f);
    }
}

TEST_F(SceneGraphTest, EndStopsTheViewAtTheNextFrame) {
    // The director lets go of its view when it ends, and the test still reads the view afterwards;
    // the release at the end balances this.
    view->retain();
    std::vector<std::string> log;
    director->replaceScene(LoggingScene::create("last", &log));
    step();
    director->end();
    // end() only asks for the shutdown. The next frame carries it out, so code still running in
    // the current frame keeps its scene and view.
    EXPECT_FALSE(view->windowShouldClose());
    step();
    EXPECT_TRUE(view->windowShouldClose());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"enter last", "exit last", "~last"}));
    view->release();
}

TEST(DirectorWithoutView, StillStepsTimersAndDraws) {
    Director* director = Director::getInstance();
    director->reset();
    // Has to come before the scene is created, since a scene takes its content size from the
    // director at creation.
    director->setWinSize(Size(100, 50));
    director->setFixedDeltaTime(0.25f);
    std::vector<std::string> drawn;
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(100, 50));
    scene->addChild(RecordingNode::create("n", &drawn));
    int ticks = 0;
    scene->schedule([&ticks](float) { ++ticks; }, 0.5f, "t");
    director->runWithScene(scene);
    for (int i = 0; i < 5; ++i) director->mainLoop();  // dt 0, then 4 x 0.25: clock starts at the 2nd
    // With the clock started in frame 2, frames 3 and 4 add 0.25 each and reach the 0.5 interval
    // once; frame 5 leaves it at 0.25.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(drawn.size(), 5u);
    // The scene holds pointers to the local vector and counter, so the director is reset while
    // both still exist.
    director->reset();
}

// ---- LayerColor ---------------------------------------------------------------------------------

void expectColour(const LayerColor* layer, const Color4F& expected) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(layer->getSquareColors()[i].r, expected.r);
        EXPECT_FLOAT_EQ(layer->getSquareColors()[i].g, expected.g);
        EXPECT_FLOAT_EQ(layer->getSquareColors()[i].b, expected.b);
        EXPECT_FLOAT_EQ(layer->getSquareColors()[i].a, expected.a);
    }
}

TEST_F(SceneGraphTest, LayerColorCreationForms) {
    LayerColor* plain = LayerColor::create();
    EXPECT_EQ(plain->getContentSize(), Size(568, 320));
    EXPECT_EQ(plain->getOpacity(), 0);
    EXPECT_EQ(plain->getColor(), Color3B::BLACK);
    expectColour(plain, Color4F(0, 0, 0, 0));

    LayerColor* panel = LayerColor::create(Color4B(255, 0, 0, 160), 208, 200);
    panel->setPosition(10, 20);
    EXPECT_EQ(panel->getBoundingBox(), Rect(10, 20, 208, 200));
    // Corners are in the layer's own space, so its position of (10, 20) does not show. The order
    // is that of a triangle strip: index 1 is bottom right, 2 top left and 3 top right.
    EXPECT_EQ(panel->getSquareVertices()[3], Vec2(208, 200));
    expectColour(panel, Color4F(1, 0, 0, 160 / 255.0f));

    panel->setOpacity(51);
    panel->setColor(Color3B(0, 0, 255));
    // Opacity 51 is 51 / 255 = 0.2, and setting the colour afterwards must leave that alpha alone.
    expectColour(panel, Color4F(0, 0, 1, 0.2f));
    panel->changeWidth(50);
    panel->changeHeight(60);
    EXPECT_EQ(panel->getContentSize(), Size(50, 60));
    EXPECT_EQ(panel->getSquareVertices()[1], Vec2(50, 0));
    EXPECT_EQ(panel->getSquareVertices()[2], Vec2(0, 60));

    EXPECT_EQ(LayerColor::create(Color4B::GREEN)->getContentSize(), Size(568, 320));

    // Never initialised: white, opaque, no size.
    struct Block : LayerColor {};
    auto* block = new Block();
    EXPECT_EQ(block->getContentSize(), Size::ZERO);
    EXPECT_EQ(block->getOpacity(), 255);
    expectColour(block, Color4F(1, 1, 1, 1));
    // The object was never autoreleased, so the reference from new is given back by hand.
    block->release();
}

TEST_F(SceneGraphTest, LayerColorReinitOnALiveLayerKeepsEverythingElse) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 150), 100, 100);
    scene->addChild(layer);
    Node* child = Node::create();
    layer->addChild(child);
    // Lets the child's displayed opacity follow the layer, which shows further down whether a new
    // opacity is passed on.
    layer->setCascadeOpacityEnabled(true);
    layer->schedule([](float) {}, 1.0f, "playTimer");
    layer->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    step(2);

    // Called a second time on a layer already in the scene, it must reset size, colour and opacity
    // only. Without a size the layer goes from 100 x 100 to the whole window, while its child,
    // timer, action and running state stay.
    ASSERT_TRUE(layer->initWithColor(Color4B(255, 255, 255, 128)));
    EXPECT_EQ(layer->getContentSize(), Size(568, 320));
    EXPECT_EQ(layer->getColor(), Color3B::WHITE);
    EXPECT_EQ(layer->getOpacity(), 128);
    expectColour(layer, Color4F(1, 1, 1, 128 / 255.0f));
    EXPECT_EQ(layer->getChildren(), std::vector<Node*>{child});
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_TRUE(layer->isScheduled("playTimer"));
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1);
    EXPECT_TRUE(layer->isRunning());
}

// ---- Application --------------------------------------------------------------------------------

class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launched;
        return launchResult;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launched = 0;
    bool launchResult = true;
};

TEST(ApplicationTest, RunLaunchesTheDelegateOnce) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // The inner scope ends the object's life before the last check: the constructor registers
        // the instance and the destructor has to clear it.
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.launched, 1);
        // A delegate that refuses to launch makes run() return 1; the empty sink keeps whatever is
        // logged meanwhile out of the test output.
        app.launchResult = false;
        setLogSink([](const std::string&) {});
        EXPECT_EQ(app.run(), 1);
        setLogSink(nullptr);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(ApplicationTest, LanguageCodeComesFromTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    // A non-empty LC_ALL wins over LANG, while an empty one counts as unset. The code is the part
    // before the underscore in lower case, so "PT_br" gives "pt"; "C", with or without an
    // encoding, and no locale at all fall back to "en".
    const Case cases[] = {
        {nullptr, "de_DE.UTF-8", "de"}, {nullptr, "fr", "fr"},  {nullptr, "PT_br", "pt"},
        {nullptr, "C", "en"},           {nullptr, "", "en"},    {nullptr, nullptr, "en"},
        {"es_ES.UTF-8", "de_DE", "es"}, {"", "it_IT", "it"},    {nullptr, "C.UTF-8", "en"},
    };
    const char* savedLang = std::getenv("LANG");
    // Copied because the setenv calls below may invalidate the pointer from getenv; after that the
    // pointer only tells whether LANG was set at all.
    const std::string saved = savedLang ? savedLang : "";
    ::unsetenv("LC_MESSAGES");
    TestApp app;
    for (const Case& c : cases) {
        // A null entry removes the variable, which is a different case from setting it to an empty
        // string.
        c.lcAll ? ::setenv("LC_ALL", c.lcAll, 1) : ::unsetenv("LC_ALL");
        c.lang ? ::setenv("LANG", c.lang, 1) : ::unsetenv("LANG");
        EXPECT_STREQ(app.getCurrentLanguageCode(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
    ::unsetenv("LC_ALL");
    savedLang ? ::setenv("LANG", saved.c_str(), 1) : ::unsetenv("LANG");
}

}  // namespace
