// The ads of an activity layer over visits: the interstitial is made on an entry once the exits
// have reached the threshold and shown at the next exit that is not a replay; nothing at all while
// ads are not ready or the configuration has no activity interstitials. Over a test ads loader that
// records what the network is asked to do.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../../../common/CommonTestSupport.h"
#include "2d/Scene.h"
#include "common/ads/AdsLoaderBase.h"
#include "common/ads/AdsManager.h"
#include "common/ads/QvAd.h"
#include "framework/ActivityLifeCycle.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"
#include "services/ConfigurationBase.h"

namespace {

using QvApp::Common::AdsCoreSchema;
using QvApp::Common::AdsLoaderBase;
using QvApp::Playfold::ActivityAds;

std::vector<std::string>* calls = nullptr;
bool adsLoadAtOnce = true;  // false: the network has not answered yet when the layer leaves
class RecordingLoader;
RecordingLoader* interstitialLoader = nullptr;  // the live loader of the activity interstitial

class RecordingLoader : public AdsLoaderBase {
public:
    explicit RecordingLoader(AdsCoreSchema* s) : AdsLoaderBase(s) {
        if (isFullScreen()) interstitialLoader = this;
    }
    ~RecordingLoader() override {
        if (interstitialLoader == this) interstitialLoader = nullptr;
        if (calls) record("freed");
    }
    bool loadAd() override {
        setLoaded(adsLoadAtOnce);
        return true;
    }
    bool showAd() override { return record("show"); }
    bool hideAd() override { return record("hide"); }
    bool disposeAd() override { return record("dispose"); }

private:
    bool record(const char* what) {
        calls->push_back(std::string(what) + " " + getSchema()->adId);
        return true;
    }
};

class Config : public QvApp::Common::ConfigurationBase {
public:
    bool isAdSupportEnabled() override { return adsOn; }
    bool hasActivityFullscreenAdSupport() override { return interstitials; }
    int getActivityFullscreenAdThresholdStage() override { return 3; }
    bool adsOn = true;
    bool interstitials = true;
};

class ActivityAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* fu = cocos2d::FileUtils::getInstance();
        savedPaths = fu->getSearchPaths();
        fu->setSearchPaths({folder.path() + "/"});
        std::filesystem::create_directories(folder.path() + "/json/ads");
        std::ofstream(folder.path() + "/json/ads/adsconfig.json") << R"({"ads": [
            {"adId": "QVAdId_CarActivity_Top", "provider": "pubcenter", "adType": "banner", "width": 320, "height": 50},
            {"adId": "QVAdId_Activities_Interstitial", "provider": "pubcenter", "adType": "interstitial"}]})";
        QvApp::Common::AdsManager::getInstance()->reset();
        QvApp::Services::AppManager::get()->setConfigInstance(&config);
        QvApp::Common::BigFactory::getInstance()->registerWithCustomFactory(
            "create::adsloader", [](AdsCoreSchema* s) -> cocos2d::Node* { return new RecordingLoader(s); });
        calls = &recorded;
        auto* director = cocos2d::Director::getInstance();
        director->reset();
        director->runWithScene(cocos2d::Scene::create());
        director->mainLoop();
    }
    void TearDown() override {
        cocos2d::Director::getInstance()->reset();
        QvApp::Common::BigFactory::getInstance()->unregisterAll();
        QvApp::Services::AppManager::get()->setConfigInstance(nullptr);
        QvApp::Common::AdsManager::getInstance()->reset();
        calls = nullptr;
        adsLoadAtOnce = true;
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }
    // One visit of the activity: a layer enters, builds its ads, leaves. Returns whether the
    // interstitial was shown on leaving.
    bool visit(bool replay = false) {
        recorded.clear();
        if (interstitialLoader) interstitialLoader->onComplete("QVAdId_Activities_Interstitial");  // the child closed the last one
        cocos2d::Director::getInstance()->mainLoop();
        recorded.clear();
        auto* layer = cocos2d::Node::create();
        layer->retain();
        cocos2d::Director::getInstance()->getRunningScene()->addChild(layer);
        ActivityAds ads(exitCount, "QVAdId_CarActivity_Top");
        ads.createAds(layer);
        ads.isReplaying = replay;
        ads.leave(layer);
        layer->removeFromParent();
        layer->release();
        return std::find(recorded.begin(), recorded.end(), "show QVAdId_Activities_Interstitial") != recorded.end();
    }

    curiola::test::TempFolder folder;
    std::vector<std::string> savedPaths;
    std::vector<std::string> recorded;
    Config config;
    int exitCount = 0;
};

TEST_F(ActivityAdsTest, InterstitialAtTheFourthExitThenAgainThreeVisitsLater) {
    // The third exit reaches the threshold while no interstitial exists: nothing shows, the count stays.
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(visit()) << "visit " << i;
    EXPECT_EQ(exitCount, 3);
    EXPECT_TRUE(visit()) << "made on the fourth entry, shown on its exit";
    EXPECT_EQ(exitCount, 0);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(visit()) << "after the reset, visit " << i;
    EXPECT_TRUE(visit());
}

TEST_F(ActivityAdsTest, ReplaysCountButNeverShowTheInterstitial) {
    for (int i = 0; i < 3; ++i) visit();
    EXPECT_FALSE(visit(true)) << "a replay reloads the page: no interstitial";
    EXPECT_EQ(exitCount, 4);
    EXPECT_TRUE(visit());
}

TEST_F(ActivityAdsTest, NoInterstitialWithoutSupportOrWithoutAds) {
    config.interstitials = false;
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(visit());
    EXPECT_EQ(exitCount, 6) << "exits are still counted";
    config.interstitials = true;
    config.adsOn = false;
    EXPECT_FALSE(visit());
    EXPECT_TRUE(recorded.empty()) << "no ad is made, shown or disposed while ads are not ready";
}

TEST_F(ActivityAdsTest, BannerShowsOnEntryAndBothAdsGoOnExit) {
    for (int i = 0; i < 3; ++i) visit();
    recorded.clear();
    auto* layer = cocos2d::Node::create();
    cocos2d::Director::getInstance()->getRunningScene()->addChild(layer);
    ActivityAds ads(exitCount, "QVAdId_CarActivity_Top");
    ads.createAds(layer);
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "show QVAdId_CarActivity_Top"), recorded.end());
    ASSERT_NE(ads.bannerAd, nullptr);
    ASSERT_NE(ads.interstitialAd, nullptr);
    EXPECT_EQ(ads.interstitialAd->getParent(), layer);
    EXPECT_EQ(ads.interstitialAd->getLocalZOrder(), 2147483647);
    ads.disposeAds(layer);
    EXPECT_EQ(ads.bannerAd, nullptr);
    EXPECT_EQ(ads.interstitialAd, nullptr);
    EXPECT_TRUE(layer->getChildren().empty());
}

bool has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Leaving with the interstitial due: shown, it stays on screen after the layer is gone (never
// hidden, not disposed, navigation held) until the child closes it, then it is disposed and freed.
// A replay never shows it, and an interstitial not shown on leaving is disposed with the layer.
TEST_F(ActivityAdsTest, AShownInterstitialOutlivesTheLayerAndAnUnshownOneGoesWithIt) {
    struct Case {
        const char* what;
        bool replay;
        bool loaded;  // the network has answered by the time the layer leaves
        bool shown;
    };
    const Case cases[] = {
        {"leaving past the threshold", false, true, true},
        {"a replay past the threshold", true, true, false},
        {"leaving before the ad has loaded", false, false, false},
    };
    const std::string id = "QVAdId_Activities_Interstitial";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exitCount = 3;
        adsLoadAtOnce = c.loaded;
        const bool shown = visit(c.replay);
        cocos2d::Director::getInstance()->mainLoop();
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(has(recorded, "hide " + id)) << "an interstitial is never hidden on leaving";
        EXPECT_EQ(has(recorded, "dispose " + id), !c.shown);
        EXPECT_EQ(interstitialLoader != nullptr, c.shown) << "only a shown interstitial outlives its layer";
        EXPECT_EQ(QvApp::Common::AdsManager::getInstance()->getRetryFlag(), c.shown);
        EXPECT_TRUE(has(recorded, "dispose QVAdId_CarActivity_Top")) << "the banner goes with the layer";
        if (!c.shown) continue;

        recorded.clear();
        interstitialLoader->onCancel(id);  // the child closes it
        cocos2d::Director::getInstance()->mainLoop();
        EXPECT_EQ(recorded, (std::vector<std::string>{"dispose " + id, "freed " + id}));
        EXPECT_EQ(interstitialLoader, nullptr);
        EXPECT_FALSE(QvApp::Common::AdsManager::getInstance()->getRetryFlag());
    }
}

}  // namespace
