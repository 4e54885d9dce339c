#include <gtest/gtest.h>

#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "Cocos2dRenderer.h"
#include "HeadlessHarness.h"
#include "OneHarnessPerProcess.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "dom/DomUtils.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"
#include "storage/DataStore.h"
#include "utils/Utilities.h"

#include <chrono>
#include <filesystem>
#include <thread>

using namespace cocos2d;

namespace {

// A page with one square that counts the taps ending on it and stores the count.
int g_taps = 0;

Node* createTapPage(std::string, std::string) {
    auto* scene = Scene::create();
    auto* square = LayerColor::create(Color4B(200, 40, 40, 255), 100, 100);
    square->setPosition(Vec2(234, 110));
    QvApp::Common::DomUtils::setSelector(square, "target");
    scene->addChild(square);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [square](Touch* t, Event*) {
        return square->getBoundingBox().containsPoint(t->getLocation());
    };
    listener->onTouchEnded = [square](Touch* t, Event*) {
        if (!square->getBoundingBox().containsPoint(t->getLocation())) return;
        ++g_taps;
        QvApp::Services::AppManager::get()->getDataStoreManager()->getUser()->setKey("harnessTaps",
                                                                                    std::to_string(g_taps));
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, square);
    return scene;
}

struct RegisterPage {
    RegisterPage() { QvApp::Common::BigFactory::getInstance()->registerwithFactory("HarnessTapPage", createTapPage); }
} registerPage;

}  // namespace

// Taps on the square and beside it, as a child does; the count is stored.
static void playTheTapPage(QvApp::HeadlessHarness& harness) {
    ASSERT_TRUE(harness.started());
    EXPECT_TRUE(QvApp::isAppServicesBootstrapped());

    Node* target = harness.find("target");
    ASSERT_NE(target, nullptr);
    // A frame watcher sees every frame, a touch's too, until it is removed; one may remove itself.
    int frames = 0;
    const int watcher = harness.addFrameWatcher([&frames](QvApp::HeadlessHarness& h) {
        if (h.runningScene()) ++frames;
    });
    harness.removeFrameWatcher(harness.addFrameWatcher([&frames](QvApp::HeadlessHarness&) { frames += 100; }));
    int onceCalls = 0;
    int once = 0;
    once = harness.addFrameWatcher([&harness, &once, &onceCalls](QvApp::HeadlessHarness&) {
        ++onceCalls;
        harness.removeFrameWatcher(once);
    });
    harness.tapNode(target);  // down and up: two frames
    harness.step(3);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(onceCalls, 1);
    harness.removeFrameWatcher(watcher);
    harness.step();
    EXPECT_EQ(frames, 5);
    harness.tap(Vec2(20, 20));  // outside: not counted
    harness.drag(QvApp::HeadlessHarness::centreOf(target), Vec2(30, 300));  // ends outside
    harness.tap(QvApp::HeadlessHarness::centreOf(target) + Vec2(40, 40));
    EXPECT_EQ(g_taps, 2);
    EXPECT_EQ(harness.userKey("harnessTaps"), "2");

    const std::string shot = harness.dataDir() + "/shot.png";
    EXPECT_TRUE(harness.saveScreenshot(shot));
}

TEST(HeadlessHarnessTest, OpensAPageByUriAndTapsReachItsNodes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::HeadlessHarness::Options options;
    options.uri = "appprotocol://page?id=HarnessTapPage";
    std::string ownFolder;
    {
        QvApp::HeadlessHarness harness(options);
        ownFolder = harness.dataDir();
        playTheTapPage(harness);
        EXPECT_TRUE(std::filesystem::exists(ownFolder + "/userdata.db"));
    }
    // The temporary folder the harness made for itself goes with it.
    EXPECT_FALSE(ownFolder.empty());
    EXPECT_FALSE(std::filesystem::exists(ownFolder));
}

// The quiz timers read Utilities::getTicks: in the harness it follows the stepped frames, so a quiz's
// stars do not depend on how busy the machine is, and waiting in game time costs what it costs a child.
TEST(HeadlessHarnessTest, TicksFollowTheSteppedFramesNotTheWallClock) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::HeadlessHarness::Options options;
    options.uri = "appprotocol://page?id=HarnessTapPage";
    {
        QvApp::HeadlessHarness harness(options);
        ASSERT_TRUE(harness.started());
        const uint64_t before = QvApp::Common::Utilities::getTicks();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // wall time that no frame stepped
        EXPECT_EQ(QvApp::Common::Utilities::getTicks(), before);
        harness.step(120);  // two seconds of 1/60 s frames
        EXPECT_NEAR(static_cast<double>(QvApp::Common::Utilities::getTicks() - before), 2000.0, 2.0);
    }
    // Without a harness the steady clock is back.
    const uint64_t wallBefore = QvApp::Common::Utilities::getTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GE(QvApp::Common::Utilities::getTicks() - wallBefore, 40u);
}
