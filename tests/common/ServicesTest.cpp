/*
 * Checks the ad callback table, the event hub, the application manager and the event log through
 * the calls the rest of the program uses. Small subclasses stand in for the parts a platform or an
 * app supplies, and record or answer just enough to be compared. The hub, manager and log are
 * singletons that outlive a case, so handlers, the configuration pointer and the log path that
 * refer to a case's locals have to be withdrawn before that case returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CommonTestSupport.h"
#include "common/ads/UIInteropBase.h"
#include "base/Director.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/GlobalEventHub.h"
#include "services/Instrumentation.h"
#include "services/DeviceInfoBase.h"
#include "services/PlatformInteropBase.h"
#include "storage/DataStore.h"

using namespace QvApp::Common;
using QvApp::Services::AppManager;

namespace {

// Counts notifications per object, so a case can tell which of two loaders for the same ad was
// called.
class CountingLoader : public AdsLoaderBase {
public:
    explicit CountingLoader(AdsCoreSchema* s) : AdsLoaderBase(s) {}
    bool loadAd() override { return true; }
    bool showAd() override { return true; }
    bool hideAd() override { return true; }
    bool disposeAd() override { return true; }
    int loaded = 0, completed = 0;
    void countLoaded(std::string) { ++loaded; }
    void countCompleted(std::string) { ++completed; }
};

class TestUIInterop : public UIInteropBase {
public:
    bool createAd(AdsCoreSchema* record, AdsLoaderBase* loader, AdCallback onLoaded, AdCallback onComplete,
                  AdCallback onCancel, AdCallback onError) override {
        // The table is keyed by ad id alone, so a second ad with the same id takes over the entry
        // of the first.
        setAdCallbacks(record->adId,
                       std::make_unique<AdCallbacks>(AdCallbacks{loader, onLoaded, onComplete, onCancel, onError}));
        return true;
    }
    bool disposeAd(std::string adId, std::string, std::string) override {
        // Provider and type are ignored here; the id is enough to find the entry.
        eraseAdCallbacks(adId);
        return true;
    }
    bool showAds(std::string, std::string, std::string) override { return true; }
    bool hideAds(std::string, std::string, std::string) override { return true; }
};

TEST(UIInteropBase, NotificationsReachTheLoaderOfTheLatestRecord) {
    AdsCoreSchema schema{"QVAdId_QuizPage_Top", "app", "unit", "pubcenter", "banner", 320, 50};
    CountingLoader first(&schema), second(&schema);
    // These are member functions of the derived loader cast to the common callback type, so they
    // may be paired only with a CountingLoader.
    auto loaded = static_cast<AdCallback>(&CountingLoader::countLoaded);
    auto completed = static_cast<AdCallback>(&CountingLoader::countCompleted);
    TestUIInterop ui;

    ui.createAd(&schema, &first, loaded, completed, completed, completed);
    ui.createAd(&schema, &second, loaded, completed, completed, completed);  // replaces the first
    EXPECT_TRUE(ui.onAdLoaded(schema.adId));
    EXPECT_TRUE(ui.onAdComplete(schema.adId));  // still known after loading
    EXPECT_FALSE(ui.onAdComplete(schema.adId));  // gone after completion
    EXPECT_FALSE(ui.onAdError(schema.adId));
    EXPECT_EQ(first.loaded + first.completed, 0);
    EXPECT_EQ(second.loaded, 1);
    EXPECT_EQ(second.completed, 1);

    // Completion removed the entry, so the same id is registered afresh for the disposal check.
    ui.createAd(&schema, &first, loaded, completed, completed, completed);
    ui.disposeAd(schema.adId, "pubcenter", "banner");  // never loaded, still removed
    EXPECT_FALSE(ui.onAdLoaded(schema.adId));
    EXPECT_FALSE(ui.onAdCancel("unknown"));
    // Unlike the ad notifications above, a login error is answered with true although no ad has
    // the id "x".
    EXPECT_TRUE(ui.onLoginError("x"));
    EXPECT_EQ(first.loaded, 0);
}

TEST(GlobalEventHub, HandlersRunOnTheRenderThread) {
    auto* director = cocos2d::Director::getInstance();
    director->reset();
    auto* hub = GlobalEventHub::getInstance();
    // The hub compares the raising thread with this id: on a match handlers run inside
    // executeEvent, otherwise they wait for the director's next frame.
    hub->setRenderThread(std::this_thread::get_id());

    std::vector<std::string> seen;
    std::thread::id handlerThread;
    // The handlers point at this case's locals: they are unregistered before the case ends.
    auto* rated = hub->registerEventType1(GlobalEvent::AppRated, [&](int v) {
        seen.push_back("rated " + std::to_string(v));
        handlerThread = std::this_thread::get_id();
    });
    auto* status = hub->registerEventType2(
        GlobalEvent::InterstitialStatus, [&](int v, std::string t) { seen.push_back("status " + std::to_string(v) + " " + t); });
    hub->registerOneTimeEventType1(GlobalEvent::ShareCompletion, [&](int v) { seen.push_back("share " + std::to_string(v)); });
    // Shares its event with the first handler; unregistering by the returned handle must take away
    // this one only, so 7 later yields just "rated 7".
    auto* removed = hub->registerEventType1(GlobalEvent::AppRated, [&](int) { seen.push_back("removed"); });
    hub->unregisterEvent(removed);

    hub->executeEvent(GlobalEvent::InterstitialStatus, 3, "shown");
    // The one-time handler is used up by -1, so the outcome 0 that follows adds nothing to the
    // list.
    hub->executeEvent(GlobalEvent::ShareOutcome, -1);  // raises ShareCompletion too, once
    hub->executeEvent(GlobalEvent::ShareOutcome, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"status 3 shown", "share -1"}));

    seen.clear();
    // Joining first means the event has already been raised when the list is checked, so an empty
    // list proves deferral and not a slow thread.
    std::thread([&] { hub->executeEvent(GlobalEvent::AppRated, 7); }).join();
    EXPECT_TRUE(seen.empty()) << "raised off the render thread: waits for the next frame";
    director->mainLoop();
    EXPECT_EQ(seen, (std::vector<std::string>{"rated 7"}));
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    hub->unregisterEvent(rated);
    hub->unregisterEvent(status);
    director->reset();
}

class AppConfig : public ConfigurationApp {
public:
    std::string appName() override { return "Curiola"; }
    bool isStoryEnabled() override { return true; }
};

TEST(AppManager, RegisteredServicesAndDefaults) {
    auto* app = AppManager::get();
    ASSERT_NE(app->getConfigInstance(), nullptr);  // base defaults before registration
    EXPECT_EQ(app->getConfigInstance()->getActivityFullscreenAdThresholdTime(), 120);
    AppConfig config;
    config.initialize();
    EXPECT_TRUE(app->setConfigInstance(&config));
    EXPECT_EQ(app->getConfigInstance(), &config);
    EXPECT_EQ(app->getDeviceInfo()->getAppName(), "Curiola");  // device info answers the configured name
    EXPECT_EQ(app->appName(), "Curiola");
    EXPECT_EQ(app->getDataStoreManager()->getUser(), app->userSettings);
    EXPECT_EQ(app->getPlatformInterop()->getScreenResource()->folder, "ipad");
    // The manager keeps the bare pointer, so it is cleared before the local configuration goes out
    // of scope.
    app->setConfigInstance(nullptr);
}

TEST(Instrumentation, EventsGoToTheLocalLog) {
    curiola::test::TempFolder folder;
    auto* inst = Instrumentation::getInstance();
    inst->setLogFile(folder.path() + "/events.log");
    // The map sorts its keys, which is why flavorid comes before setid in the expected line
    // whatever order they are written in here.
    std::map<std::string, std::string> props = {{"setid", "3"}, {"flavorid", "a"}};
    inst->logEvent(1007, &props);
    inst->logEventWithName(100, "QuizStarted");
    // Read while the log is still set, so logEvent must have written its line out by the time it
    // returns.
    std::ifstream in(folder.path() + "/events.log");
    std::string a, b;
    std::getline(in, a);
    std::getline(in, b);
    // An event logged without a name is given one built from its number, here InstType_1007.
    EXPECT_NE(a.find("\t1007\tInstType_1007\tflavorid=a;setid=3"), std::string::npos) << a;
    EXPECT_NE(b.find("\t100\tQuizStarted\t"), std::string::npos) << b;
    // The path lies in this case's temporary folder, so the logger is turned away from it before
    // the folder object is destroyed.
    inst->setLogFile("");
    // An end mark without a start mark gives -1, which cannot be confused with an elapsed time, as
    // those start at 0.
    EXPECT_EQ(AppProfiler::getInstance()->markE("never started"), -1);
    AppProfiler::getInstance()->markS("AppInit");
    EXPECT_GE(AppProfiler::getInstance()->markE("AppInit"), 0);
}

}  // namespace
