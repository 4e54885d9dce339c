// The activity page's ads: the banner takes the hosted activity's id, and the interstitial is made
// once the configured delay has run (counted from the page's entry) and shown when the page is
// left after it, never before.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../common/CommonTestSupport.h"
#include "2d/Scene.h"
#include "Playfold/ActivityPage.h"
#include "base/Director.h"
#include "common/ads/AdsLoaderBase.h"
#include "common/ads/AdsManager.h"
#include "common/ads/QvAd.h"
#include "platform/FileUtils.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"
#include "services/ConfigurationBase.h"
#include "storage/DataStore.h"
#include "RecordingAdsLoader.h"

namespace {

using namespace QvApp::Playfold;

using curiola::test::RecordingAdsLoader;

// Turns on ads and the activity's interstitial with a delay of 30 seconds, the limit that the
// cases below stay under or pass.
class Config : public QvApp::Common::ConfigurationBase {
public:
    bool isAdSupportEnabled() override { return true; }
    bool hasActivityFullscreenAdSupport() override { return true; }
    int getActivityFullscreenAdThresholdTime() override { return 30; }
};

// Sets up the page's surroundings from process-wide singletons: an ad configuration in a temporary
// folder, a settings object, a loader that records calls instead of fetching ads, and a running
// scene. What the loader notes arrives in recorded through a global pointer, which is valid only
// between SetUp and TearDown.
class ActivityPageAds : public ::testing::Test {
protected:
    void SetUp() override {
        curiola::test::useDataFolder(data.path());
        auto* fu = cocos2d::FileUtils::getInstance();
        savedPaths = fu->getSearchPaths();
        // The temporary folder becomes the only search path, so the ad configuration found is the
        // one written below.
        fu->setSearchPaths({folder.path() + "/"});
        std::filesystem::create_directories(folder.path() + "/json/ads");
        std::ofstream(folder.path() + "/json/ads/adsconfig.json") << R"({"ads": [
            {"adId": "QVAdId_CarSelectionActivity_Top", "provider": "pubcenter", "adType": "banner", "width": 320, "height": 50},
            {"adId": "QVAdId_CarSelectionActivity_Interstitial", "provider": "pubcenter", "adType": "interstitial"}]})";
        QvApp::Common::AdsManager::getInstance()->reset();
        QvApp::Services::AppManager::get()->setConfigInstance(&config);
        // Ad loaders requested from the factory under this name become recording ones.
        QvApp::Common::BigFactory::getInstance()->registerWithCustomFactory(
            "create::adsloader", [](QvApp::Common::AdsCoreSchema* s) -> cocos2d::Node* { return new RecordingAdsLoader(s); });
        curiola::test::recordedAdCalls = &recorded;
        auto* director = cocos2d::Director::getInstance();
        director->reset();
        director->runWithScene(cocos2d::Scene::create());
        // runWithScene only queues the scene. One turn of the main loop makes it the running
        // scene, to which the test adds its page.
        director->mainLoop();
    }
    void TearDown() override {
        // The director goes first, so that nodes still alive are torn down while the factory, the
        // settings and the recorder exist. The pointers to config and recorded are cleared after
        // it, before those members are destroyed.
        cocos2d::Director::getInstance()->reset();
        QvApp::Common::BigFactory::getInstance()->unregisterAll();
        QvApp::Services::AppManager::get()->setConfigInstance(nullptr);
        QvApp::Common::AdsManager::getInstance()->reset();
        curiola::test::recordedAdCalls = nullptr;
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
        QvApp::Storage::UserDatabase::getInstance()->close();
    }
    void runSeconds(float seconds) {
        // Advances the scheduler in half-second steps without waiting: 31 seconds are 62 updates,
        // and 0 seconds are none.
        for (float t = 0; t < seconds; t += 0.5f) cocos2d::Director::getInstance()->getScheduler()->update(0.5f);
    }
    bool shown(const std::string& id) const { return std::find(recorded.begin(), recorded.end(), "show " + id) != recorded.end(); }

    curiola::test::TempFolder folder;
    curiola::test::TempFolder data;
    std::vector<std::string> savedPaths;
    std::vector<std::string> recorded;
    Config config;
};

TEST_F(ActivityPageAds, TheInterstitialComesOnlyAfterTheDelay) {
    const char* const interstitial = "QVAdId_CarSelectionActivity_Interstitial";
    struct Case {
        const char* what;
        float beforeEntry;  // seconds the page waits, built but not running
        float shownFor;     // seconds it runs
        bool shown;
    };
    // The delay is 30 seconds, so 10 is too short and 31 is enough. In the last case 60 seconds
    // pass before the page enters; if they counted, its 10 seconds on screen would wrongly bring
    // up the ad.
    const Case cases[] = {
        {"left after 10 s", 0, 10, false},
        {"left after 31 s", 0, 31, true},
        {"built long before it showed, left after 10 s", 60, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorded.clear();
        ActivityManager* manager = ActivityManager::createWithUri(activityPageUri(kCarSelectionActivityName));
        // Held by the test because the manager has no parent during the wait before its entry, and
        // so that it outlives removeFromParent until the release.
        manager->retain();
        runSeconds(c.beforeEntry);
        // Joining the running scene is the page's entry: the activity layer is made here and the
        // delay starts.
        cocos2d::Director::getInstance()->getRunningScene()->addChild(manager);
        ASSERT_NE(manager->getActivityLayer(), nullptr);
        EXPECT_EQ(manager->getBannerAdId(), "QVAdId_CarSelectionActivity_Top") << "the activity's banner, not the page's";
        EXPECT_EQ(manager->getInterstitialAdIdInUse(), interstitial);
        runSeconds(c.shownFor);
        EXPECT_EQ(manager->getInterstitialAd() != nullptr, c.shown) << "made when the delay runs out";
        manager->removeFromParent();
        manager->release();
        // Looked up after the page has been left, because that is when the ad is shown.
        EXPECT_EQ(shown(interstitial), c.shown);
    }
}

}  // namespace
