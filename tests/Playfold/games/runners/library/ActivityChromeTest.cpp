// The chrome of the runner and arcade layers: the board's digits (capped at all nines), the high
// score written only when beaten, the hearts (room for gained lives above the lives), and the
// interstitial of both groups: due after the threshold time (counted only once the layer runs,
// never after a replay) or after a number of plays (replays count, a showing resets the count).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../../../common/CommonTestSupport.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "common/ads/AdsLoaderBase.h"
#include "common/ads/AdsManager.h"
#include "common/ads/QvAd.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"
#include "services/ConfigurationBase.h"
#include "storage/DataStore.h"
#include "../../../RecordingAdsLoader.h"

namespace {

using QvApp::Playfold::ActivityChrome;
using QvApp::Playfold::ChromeValues;
using QvApp::Playfold::InterstitialGroup;

TEST(ChromeBoard, ShowsTheScoreInItsDigitsAndAllNinesBeyond) {
    struct Case {
        unsigned score;
        unsigned digits;
        const char* shown;
    };
    const Case cases[] = {
        {0, 6, "000000"},      {12, 6, "000012"},      {40, 6, "000040"},        {999999, 6, "999999"},
        {1000000, 6, "999999"}, {4294967295u, 6, "999999"}, {1234, 3, "999"}, {7, 1, "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QvApp::Playfold::boardDigits(c.score, c.digits), c.shown) << c.score << " on " << c.digits;
        EXPECT_EQ(QvApp::Playfold::boardValue(c.score, c.digits), static_cast<unsigned>(std::stoul(c.shown)));
    }
}

using curiola::test::RecordingAdsLoader;

class Config : public QvApp::Common::ConfigurationBase {
public:
    bool isAdSupportEnabled() override { return true; }
    bool hasActivityFullscreenAdSupport() override { return true; }
    int getActivityFullscreenAdThresholdStage() override { return 2; }
    int getActivityFullscreenAdThresholdTime() override { return 30; }
};

class ChromeTest : public ::testing::Test {
protected:
    void SetUp() override {
        curiola::test::useDataFolder(data.path());
        auto* fu = cocos2d::FileUtils::getInstance();
        savedPaths = fu->getSearchPaths();
        fu->setSearchPaths({folder.path() + "/"});
        std::filesystem::create_directories(folder.path() + "/json/ads");
        std::ofstream(folder.path() + "/json/ads/adsconfig.json") << R"({"ads": [
            {"adId": "QVAdId_Runner_Top", "provider": "pubcenter", "adType": "banner", "width": 320, "height": 50},
            {"adId": "QVAdId_Activities_Interstitial", "provider": "pubcenter", "adType": "interstitial"}]})";
        ASSERT_TRUE(curiola::test::writePng(folder.path() + "/heart.png", 20, 20));
        QvApp::Common::AdsManager::getInstance()->reset();
        QvApp::Services::AppManager::get()->setConfigInstance(&config);
        QvApp::Common::BigFactory::getInstance()->registerWithCustomFactory(
            "create::adsloader", [](QvApp::Common::AdsCoreSchema* s) -> cocos2d::Node* { return new RecordingAdsLoader(s); });
        curiola::test::recordedAdCalls = &recorded;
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
        curiola::test::recordedAdCalls = nullptr;
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
        QvApp::Storage::UserDatabase::getInstance()->close();
    }
    static ChromeValues values(InterstitialGroup group) {
        ChromeValues v;
        v.className = "TestRunner";
        v.bannerId = "QVAdId_Runner_Top";
        v.group = group;
        v.highScoreKey = "TestRunnerHighScore";
        return v;
    }
    // A layer in the running scene, its chrome built as a layer's constructor builds it (before
    // the layer runs) when `entered`, with its ads made as onEnter makes them.
    cocos2d::LayerColor* newLayer() {
        auto* layer = cocos2d::LayerColor::create();
        layer->retain();
        return layer;
    }
    void enter(cocos2d::LayerColor* layer, ActivityChrome& chrome) {
        cocos2d::Director::getInstance()->getRunningScene()->addChild(layer);
        chrome.createAds();
    }
    void leave(cocos2d::LayerColor* layer, ActivityChrome& chrome) {
        chrome.leave();
        layer->removeFromParent();
        layer->release();
    }
    void runSeconds(float seconds) {
        auto* director = cocos2d::Director::getInstance();
        for (float t = 0; t < seconds; t += 0.5f) {
            director->getScheduler()->update(0.5f);
        }
    }
    bool shown() const {
        return std::find(recorded.begin(), recorded.end(), "show QVAdId_Activities_Interstitial") != recorded.end();
    }

    curiola::test::TempFolder folder;
    curiola::test::TempFolder data;
    std::vector<std::string> savedPaths;
    std::vector<std::string> recorded;
    Config config;
};

TEST_F(ChromeTest, TheBestIsWrittenOnlyWhenBeaten) {
    struct Case {
        int stored;  // -1: nothing stored yet
        unsigned score;
        int after;   // -1: still nothing stored
    };
    const Case cases[] = {{-1, 0, -1}, {-1, 12, 12}, {10, 10, 10}, {10, 9, 10}, {10, 11, 11}};
    auto* store = QvApp::Services::AppManager::get()->getDataStoreManager()->getUser();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << ", run " << c.score);
        store->removeKey("TestRunnerHighScore");
        if (c.stored >= 0) QvApp::Playfold::setHighScore("TestRunnerHighScore", static_cast<unsigned>(c.stored));
        cocos2d::LayerColor* layer = newLayer();
        {
            ActivityChrome chrome(layer, values(InterstitialGroup::Time));
            chrome.highScore = QvApp::Playfold::getHighScore("TestRunnerHighScore");
            chrome.score = c.score;
            chrome.over();  // the run ends: stored at once, a killed process keeps it
            EXPECT_EQ(store->getIntKey("TestRunnerHighScore", -1), c.after);
            chrome.leave();  // and on the way out, not twice
        }
        layer->release();
        EXPECT_EQ(store->getIntKey("TestRunnerHighScore", -1), c.after);
    }
}

TEST_F(ChromeTest, HeartsAboveTheLivesWaitInvisibleAndGoFromTheLeftmostShowing) {
    cocos2d::LayerColor* layer = newLayer();
    ActivityChrome chrome(layer, values(InterstitialGroup::Time));
    const std::string heart = folder.path() + "/heart.png";
    QvApp::Playfold::addHearts(layer, heart, "heartSet_{0}", 5, 3, cocos2d::Rect(100, 200, 100, 20));
    auto heartAt = [&](int n) { return QvApp::Common::DomUtils::querySelector(layer, "heartSet_" + std::to_string(n)); };
    for (int n = 1; n <= 5; ++n) {
        ASSERT_NE(heartAt(n), nullptr) << n;
        EXPECT_EQ(heartAt(n)->getOpacity(), n <= 3 ? 255 : 0) << n;
        if (n > 1) {
            EXPECT_LT(heartAt(n)->getPositionX(), heartAt(n - 1)->getPositionX()) << "numbered from the right";
        }
    }
    EXPECT_FALSE(chrome.loseLife());
    EXPECT_EQ(heartAt(3)->getNumberOfRunningActions(), 1) << "the heart of the current life fades";
    EXPECT_EQ(chrome.gainLife(), heartAt(3)) << "a life back shows that heart again";
    chrome.lives = 5;
    EXPECT_EQ(chrome.gainLife(), nullptr) << "never more lives than hearts";
    EXPECT_EQ(chrome.lives, 5u);
    EXPECT_FALSE(chrome.loseLife());
    chrome.lives = 1;
    EXPECT_TRUE(chrome.loseLife()) << "the last life ends the game";
    EXPECT_TRUE(chrome.loseLife()) << "no life below none";
    EXPECT_EQ(chrome.lives, 0u);
    layer->release();
}

// A time-threshold layer: the timer counts only while the layer runs; the interstitial is made when
// it fires and shown on the way out, unless the layer was replayed or left before the threshold.
TEST_F(ChromeTest, TimeThresholdInterstitial) {
    struct Case {
        const char* what;
        float beforeEntry;  // seconds the layer waits, built but not running
        float played;       // seconds it runs
        bool replayed;
        bool shown;
    };
    const Case cases[] = {
        {"left before the threshold", 0, 20, false, false},
        {"left after the threshold", 0, 31, false, true},
        {"replayed after the threshold", 0, 31, true, false},
        {"built long before it ran", 60, 20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorded.clear();
        cocos2d::LayerColor* layer = newLayer();
        auto chrome = std::make_unique<ActivityChrome>(layer, values(InterstitialGroup::Time));
        runSeconds(c.beforeEntry);
        enter(layer, *chrome);
        runSeconds(c.played);
        EXPECT_EQ(chrome->interstitialAd != nullptr, c.played >= 30);
        chrome->replayed = c.replayed;
        leave(layer, *chrome);
        EXPECT_EQ(shown(), c.shown);
    }
}

// A play-count layer: every play counts (replays too); from the threshold on the interstitial is
// made on entry and shown on the way out of a play that is not a replay, which resets the count.
TEST_F(ChromeTest, PlayCountInterstitial) {
    int plays = 0;
    const bool replays[] = {false, false, true, false, false, false};
    const bool expected[] = {false, false, false, true, false, false};
    for (size_t i = 0; i < std::size(replays); ++i) {
        SCOPED_TRACE(::testing::Message() << "play " << i + 1);
        recorded.clear();
        cocos2d::LayerColor* layer = newLayer();
        ActivityChrome chrome(layer, values(InterstitialGroup::PlayCount), &plays);
        EXPECT_FALSE(layer->isScheduled("interstitialAdThresholdTimePassed")) << "no timer in a play-count layer";
        enter(layer, chrome);
        chrome.replayed = replays[i];
        leave(layer, chrome);
        EXPECT_EQ(shown(), expected[i]);
    }
    EXPECT_EQ(plays, 2) << "reset at the showing, two plays since";
}

}  // namespace
