// Sounds by id over the engine's audio (SDL's dummy driver), and ad placements forwarding to the
// program's ads loader and UI interop.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CommonTestSupport.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "common/ads/AdsManager.h"
#include "common/ads/QvAd.h"
#include "common/ads/QvAdSchema.h"
#include "common/ads/UIInteropBase.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Log.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"
#include "services/ConfigurationBase.h"
#include "services/GlobalEventHub.h"

using QvApp::Services::AudioManager;
using namespace QvApp::Common;

namespace {

// A second of 16-bit mono silence as a WAV file.
void writeWav(const std::string& path) {
    // One second at 22050 samples of two bytes each makes 44100 bytes of sound data.
    const uint32_t rate = 22050, samples = rate, bytes = samples * 2;
    // An ofstream does not create missing folders; without this step the open would fail quietly
    // and no file would appear.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    // WAV fields are little-endian, and these helpers write integers as they lie in memory, so
    // they count on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first eight bytes: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36, plus the samples, so 44136 here.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // Length of the format chunk: the six fields that follow take 2 + 2 + 4 + 4 + 2 + 2 = 16
    // bytes. They are PCM, one channel, sample rate, bytes per second, bytes per sample frame and
    // bits per sample, and must change together with the size computed above.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
}

// Gives each test a temporary folder as the sole search path, holding small sound files and the id
// map. The audio manager, engine, loader and database are singletons shared with other tests, so
// TearDown winds them down again.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* fu = cocos2d::FileUtils::getInstance();
        // Search paths belong to the whole process, so the old ones are kept here for TearDown to
        // put back.
        savedPaths = fu->getSearchPaths();
        fu->setSearchPaths({folder.path() + "/"});
        writeWav(folder.path() + "/sounds/pop.wav");
        writeWav(folder.path() + "/sounds/ding.wav");
        writeWav(folder.path() + "/music/theme.wav");
        // Left out of the id map below, so this track can be reached by its path but not by an id.
        writeWav(folder.path() + "/music/other.wav");
        std::filesystem::create_directories(folder.path() + "/json/audio");
        std::ofstream(folder.path() + "/json/audio/audio_map.json")
            << R"({"audio": {"pop": "sounds/pop.wav", "ding": "sounds/ding.wav", "theme": "music/theme.wav"}})";
        // Reset once the new files are in place, so that nothing loaded for an earlier test
        // answers for this folder.
        ResourceLoader::getInstance()->reset();
        curiola::test::useDataFolder(folder.path());
        // The tests turn these switches off and on, so each one starts with both on, whatever ran
        // before it.
        audio->setSoundOn(true);
        audio->setMusicOn(true);
    }
    void TearDown() override {
        // Sounds stop before the engine ends, and the database closes here because the fixture's
        // folder object is destroyed only after TearDown returns.
        audio->stopAllAudio();
        CocosDenshion::SimpleAudioEngine::end();
        ResourceLoader::getInstance()->reset();
        QvApp::Storage::UserDatabase::getInstance()->close();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }
    // Fetched on every call instead of stored, so no test holds a pointer past the end() in
    // TearDown.
    static CocosDenshion::SimpleAudioEngine* engine() { return CocosDenshion::SimpleAudioEngine::getInstance(); }

    curiola::test::TempFolder folder;
    std::vector<std::string> savedPaths;
    AudioManager* audio = AudioManager::getInstance();
};

TEST_F(AudioManagerTest, EffectsByIdOrPathAndTheSoundSwitch) {
    unsigned int byId = audio->playEffect("pop", true);
    // This argument is a path and not a key of the map, yet it plays: text that is no known id is
    // taken as a file. An effect id of 0 stands for nothing played.
    unsigned int byPath = audio->playEffect("sounds/ding.wav", true);
    ASSERT_NE(byId, 0u);
    ASSERT_NE(byPath, 0u);
    EXPECT_TRUE(engine()->isEffectPlaying(byId));
    EXPECT_TRUE(engine()->isEffectPlaying(byPath));

    std::vector<std::string> lines;
    // The sink gathers the log lines of the next four calls. The unknown id is asked for twice but
    // logged once, and the two empty ids add nothing, hence one line in all.
    cocos2d::setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(audio->playEffect("no_such_sound"), 0u);
    EXPECT_EQ(audio->playEffect("no_such_sound"), 0u);
    EXPECT_EQ(audio->playEffect(""), 0u);
    audio->playAudioFromId("");
    // The sink refers to the local list, so it must be removed before that list goes out of scope.
    cocos2d::setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 1u) << "one line per unknown id, none for an empty one";

    audio->setSoundOn(false);
    EXPECT_FALSE(engine()->isEffectPlaying(byId)) << "switching sound off silences what plays";
    // With the switch off, even a known id gives 0, so callers see the same answer as for a
    // missing sound.
    EXPECT_EQ(audio->playEffect("pop"), 0u);
    EXPECT_FALSE(audio->isSoundOn());
    audio->setSoundOn(true);
    EXPECT_NE(audio->playEffect("pop"), 0u);

    // A question sound replaces the previous one.
    audio->stopAllSoundEffects();
    audio->playQuestionEffect("sounds/ding.wav");
    audio->playQuestionEffect("pop");
    int sounding = 0;
    // The question calls above hand no id to the test, so ids 1 to 63 are probed instead. Two
    // sounding would mean the second question sound was laid over the first; an id of 64 or more
    // would be missed.
    for (unsigned int id = 1; id < 64; ++id) sounding += engine()->isEffectPlaying(id) ? 1 : 0;
    EXPECT_LE(sounding, 1);
}

TEST_F(AudioManagerTest, OneBackgroundTrackFollowingTheMusicSwitch) {
    audio->playBackgroundMusicFromId("theme", 0.5f);
    EXPECT_TRUE(engine()->isBackgroundMusicPlaying());
    // The manager remembers the resolved path, not the id it was given.
    EXPECT_EQ(audio->getCurrentMusic(), "music/theme.wav");
    EXPECT_FLOAT_EQ(engine()->getBackgroundMusicVolume(), 0.5f);

    audio->setMusicOn(false);
    EXPECT_FALSE(engine()->isBackgroundMusicPlaying());
    audio->playBackgroundMusicFromFile("music/other.wav");  // chosen while off: kept, not played
    EXPECT_FALSE(engine()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCurrentMusic(), "music/other.wav");
    // Turning music on starts the track chosen last, which is the one picked while the switch was
    // off, and not the theme that played before.
    audio->setMusicOn(true);
    EXPECT_TRUE(engine()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isMusicOn());

    audio->pauseAllBackgroundAudio();  // the app goes to the background
    EXPECT_FALSE(engine()->isBackgroundMusicPlaying());
    audio->resumeAllBackgroundAudio();
    EXPECT_TRUE(engine()->isBackgroundMusicPlaying());

    // Stopping differs from pausing: it also forgets the chosen track, so neither a resume nor the
    // switch has anything to start afterwards.
    audio->stopAllBackgroundAudio();
    EXPECT_FALSE(engine()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCurrentMusic(), "");
    audio->setMusicOn(false);
    audio->setMusicOn(true);  // nothing chosen: nothing starts
    EXPECT_FALSE(engine()->isBackgroundMusicPlaying());
    audio->playBackgroundMusicFromId("unknown_track");
    EXPECT_FALSE(engine()->isBackgroundMusicPlaying());
}

// ---- ads ----

// The program's UI side: keeps the callback table and records what it was asked to do.
class TestUIInterop : public UIInteropBase {
public:
    // Stands in for the network's side of a load: it stores the loader and its callbacks but
    // reports nothing by itself. Each test decides when the ad loads, completes or is cancelled by
    // calling the matching onAd method.
    bool createAd(AdsCoreSchema* record, AdsLoaderBase* loader, AdCallback onLoaded, AdCallback onComplete,
                  AdCallback onCancel, AdCallback onError) override {
        calls.push_back("create " + record->adId);
        // Stored by ad id because later notifications carry nothing but that id. The record holds
        // a plain pointer to the loader, so it has to be erased when the loader goes.
        setAdCallbacks(record->adId,
                       std::make_unique<AdCallbacks>(AdCallbacks{loader, onLoaded, onComplete, onCancel, onError}));
        return true;
    }
    bool disposeAd(std::string adId, std::string, std::string) override {
        calls.push_back("dispose " + adId);
        // With the record erased, a late notification for this ad finds no loader to call and
        // reports false.
        eraseAdCallbacks(adId);
        return true;
    }
    bool showAds(std::string adId, std::string, std::string) override {
        calls.push_back("show " + adId);
        return true;
    }
    bool hideAds(std::string adId, std::string, std::string) override {
        calls.push_back("hide " + adId);
        return true;
    }
    // One entry per request, in order, as a verb and the ad id. Tests clear it before the step
    // they want to observe.
    std::vector<std::string> calls;
};

// Global because loaders are made by the factory and need a way to reach it. SetUp creates it, and
// it must outlive every loader, since disposing an ad calls it.
TestUIInterop* ui = nullptr;
// Counts loaders between constructor and destructor, so a test can tell that one was really freed.
// SetUp does not reset it, so a leaked loader would upset later tests as well.
int loadersAlive = 0;

// The program's ads loader: forwards to the UI interop.
class TestAdsLoader : public AdsLoaderBase {
public:
    explicit TestAdsLoader(AdsCoreSchema* s) : AdsLoaderBase(s) { ++loadersAlive; }
    ~TestAdsLoader() override { --loadersAlive; }
    bool loadAd() override {
        // Hands over this loader with the base class's callbacks; the interop uses them to pass
        // each notification back to the loader it belongs to.
        return ui->createAd(getSchema(), this, &AdsLoaderBase::onLoaded, &AdsLoaderBase::onComplete,
                            &AdsLoaderBase::onCancel, &AdsLoaderBase::onError);
    }
    bool showAd() override { return ui->showAds(getSchema()->adId, getSchema()->provider, getSchema()->adType); }
    bool hideAd() override { return ui->hideAds(getSchema()->adId, getSchema()->provider, getSchema()->adType); }
    bool disposeAd() override { return ui->disposeAd(getSchema()->adId, getSchema()->provider, getSchema()->adType); }
};

class AdsConfig : public ConfigurationApp {
public:
    // Reads a plain field, so a test can switch ads off and on halfway through.
    bool isAdSupportEnabled() override { return enabled; }
    bool enabled = true;
};

// Runs a scene with an ads file, a recording UI interop and a registered loader factory, so that a
// placement travels the whole way from QvAd through its loader to the interop and back.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* fu = cocos2d::FileUtils::getInstance();
        savedPaths = fu->getSearchPaths();
        fu->setSearchPaths({folder.path() + "/"});
        std::filesystem::create_directories(folder.path() + "/json/ads");
        // One banner and one interstitial, the two kinds whose show and hide behave differently,
        // plus an entry that must not become a configuration.
        std::ofstream(folder.path() + "/json/ads/adsconfig.json") << R"({"ads": [
            {"adId": "QVAdId_QuizPage_Top", "applicationId": "app", "adUnitId": "unit1", "provider": "pubcenter",
             "adType": "banner", "width": 320, "height": 50},
            {"adId": "QVAdId_Interstitial_Gamepage", "provider": "pubcenter", "adType": "interstitial"},
            {"applicationId": "an entry without an id is skipped"}]})";
        AdsManager::getInstance()->reset();
        ui = new TestUIInterop();
        QvApp::Services::AppManager::get()->setConfigInstance(&config);
        BigFactory::getInstance()->registerWithCustomFactory(
            "create::adsloader", [](AdsCoreSchema* s) -> cocos2d::Node* { return new TestAdsLoader(s); });
        auto* director = cocos2d::Director::getInstance();
        director->reset();
        scene = cocos2d::Scene::create();
        director->runWithScene(scene);
        // runWithScene sets the scene up to start; one turn of the loop makes it the running
        // scene.
        director->mainLoop();
    }
    void TearDown() override {
        // The scene goes first, while the interop, factory and configuration still exist, because
        // ads leaving with it may dispose themselves through them. Deleting the interop earlier
        // would leave loaders calling through a dead pointer.
        cocos2d::Director::getInstance()->reset();
        BigFactory::getInstance()->unregisterAll();
        QvApp::Services::AppManager::get()->setConfigInstance(nullptr);
        AdsManager::getInstance()->reset();
        delete ui;
        ui = nullptr;
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }
    // Runs one turn of the loop, which is when queued ad notifications take effect.
    static void frame() { cocos2d::Director::getInstance()->mainLoop(); }

    curiola::test::TempFolder folder;
    std::vector<std::string> savedPaths;
    // Registered with the app manager by address, so TearDown unregisters it before this member is
    // destroyed.
    AdsConfig config;
    cocos2d::Scene* scene = nullptr;
};

TEST_F(AdsTest, ConfigurationFromTheAdsFile) {
    auto* ads = AdsManager::getInstance();
    EXPECT_TRUE(ads->hasAdConfig("QVAdId_QuizPage_Top"));
    EXPECT_FALSE(ads->hasAdConfig("QVAdId_HomePage_Panel"));
    EXPECT_FALSE(ads->hasAdConfig(""));
    AdsCoreSchema* top = ads->getAdConfig("QVAdId_QuizPage_Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->adUnitId, "unit1");
    EXPECT_FLOAT_EQ(top->height, 50);
    QvAdSchema placement("QVAdId_QuizPage_Top");
    // The placement points at the manager's own record instead of holding a copy; an id without a
    // configuration gives null.
    EXPECT_EQ(placement.config, top);
    EXPECT_EQ(QvAdSchema("QVAdId_Nowhere").config, nullptr);
    ads->addAdConfig({"QVAdId_HomePage_Panel", "", "", "pubcenter", "native", 300, 250});
    EXPECT_TRUE(ads->hasAdConfig("QVAdId_HomePage_Panel"));

    EXPECT_TRUE(QvApp::Services::AppManager::get()->isUserFirstAdReady());
    // Readiness needs both ad support and a registered loader. Each is taken away in turn, with
    // support restored in between so that the last check depends on the loader alone.
    config.enabled = false;
    EXPECT_FALSE(QvApp::Services::AppManager::get()->isUserFirstAdReady());
    config.enabled = true;
    BigFactory::getInstance()->unregisterAll();
    EXPECT_FALSE(QvApp::Services::AppManager::get()->isUserFirstAdReady()) << "no loader registered";
}

TEST_F(AdsTest, BannerLoadsShowsWhenLoadedAndIsDisposedWithItsPage) {
    QvAd* ad = QvAd::create("QVAdId_QuizPage_Top");
    ASSERT_NE(ad->getLoader(), nullptr);
    EXPECT_EQ(ad->getLoader()->getParent(), ad);
    scene->addChild(ad, INT32_MAX);
    ad->show();  // not loaded yet: waits
    // A single call so far: the load has been requested, and the show is held back until the ad
    // arrives.
    EXPECT_EQ(ui->calls, std::vector<std::string>{"create QVAdId_QuizPage_Top"});

    // Joining guarantees that the notification has been delivered before the next check, so an
    // unchanged call list proves deferral and not lucky timing.
    std::thread([] { ui->onAdLoaded("QVAdId_QuizPage_Top"); }).join();  // the network's thread
    EXPECT_EQ(ui->calls.size(), 1u) << "nothing happens off the render thread";
    // The queued notification is applied here, and the waiting show goes out without a second call
    // to show().
    frame();
    EXPECT_EQ(ui->calls.back(), "show QVAdId_QuizPage_Top");
    EXPECT_TRUE(ad->getLoader()->isLoaded());
    EXPECT_FALSE(AdsManager::getInstance()->getRetryFlag()) << "a banner does not hold navigation";
    ad->hide();
    EXPECT_EQ(ui->calls.back(), "hide QVAdId_QuizPage_Top");

    ad->removeFromParent();  // the page goes: the ad is disposed and its loader freed
    frame();
    EXPECT_EQ(ui->calls.back(), "dispose QVAdId_QuizPage_Top");
    EXPECT_EQ(loadersAlive, 0);
    EXPECT_FALSE(ui->onAdLoaded("QVAdId_QuizPage_Top")) << "the callback record went with the ad";
}

TEST_F(AdsTest, InterstitialHoldsNavigationWhileItShows) {
    QvAd* ad = QvAd::create("QVAdId_Interstitial_Gamepage");
    scene->addChild(ad);
    // The reverse order of the banner test: here the ad is loaded first, so show() takes effect at
    // once and raises the retry flag with no further frame.
    ui->onAdLoaded("QVAdId_Interstitial_Gamepage");
    frame();
    ad->show();
    EXPECT_TRUE(AdsManager::getInstance()->getRetryFlag());
    ui->onAdComplete("QVAdId_Interstitial_Gamepage");
    frame();
    EXPECT_FALSE(AdsManager::getInstance()->getRetryFlag());
    // Completion uses the ad up; it has to load again before it can be shown again.
    EXPECT_FALSE(ad->getLoader()->isLoaded());

    // A page that goes while its interstitial shows: the interstitial is the ad controller's now.
    // It stays on screen (neither hidden nor disposed) and holds navigation until the child closes
    // it; then it is disposed and its loader freed.
    ui->createAd(ad->getLoader()->getSchema(), ad->getLoader(), &AdsLoaderBase::onLoaded, &AdsLoaderBase::onComplete,
                 &AdsLoaderBase::onCancel, &AdsLoaderBase::onError);
    ui->onAdLoaded("QVAdId_Interstitial_Gamepage");
    frame();
    ad->show();
    ASSERT_TRUE(AdsManager::getInstance()->getRetryFlag());
    // Cleared so that the check below covers just what removing the page causes.
    ui->calls.clear();
    scene->removeAllChildren();
    frame();
    EXPECT_TRUE(ui->calls.empty()) << "the showing interstitial was hidden or disposed with its page";
    EXPECT_TRUE(AdsManager::getInstance()->getRetryFlag()) << "the interstitial still covers the screen";
    // The ad node's page is gone, but its loader must live on to receive the closing notification.
    EXPECT_EQ(loadersAlive, 1);
    ui->onAdCancel("QVAdId_Interstitial_Gamepage");  // the child closes it
    frame();
    EXPECT_EQ(ui->calls, std::vector<std::string>{"dispose QVAdId_Interstitial_Gamepage"});
    EXPECT_FALSE(AdsManager::getInstance()->getRetryFlag());
    EXPECT_EQ(loadersAlive, 0);
}

// hide: a banner goes off screen; a showing interstitial stays (only the child closes it); a show
// still waiting for the ad to load is dropped, whatever the kind.
TEST_F(AdsTest, HideLeavesAShowingInterstitialAndDropsAWaitingShow) {
    // One row per mix of ad kind and loading state, with what hide() should do. For a loaded
    // interstitial, hide() makes no call and navigation stays held.
    struct Case {
        const char* adId;
        bool loadedBeforeShow;
        bool hideReachesTheNetwork;
        bool holdsNavigationAfterHide;
    };
    const Case cases[] = {
        {"QVAdId_QuizPage_Top", true, true, false},
        {"QVAdId_Interstitial_Gamepage", true, false, true},
        {"QVAdId_Interstitial_Gamepage", false, false, false},
        {"QVAdId_QuizPage_Top", false, false, false},
    };
    for (const Case& c : cases) {
        // The rows share the same checks, so the trace tells which one failed.
        SCOPED_TRACE(std::string(c.adId) + (c.loadedBeforeShow ? " loaded" : " still loading"));
        QvAd* ad = QvAd::create(c.adId);
        scene->addChild(ad);
        if (c.loadedBeforeShow) ui->onAdLoaded(c.adId);
        frame();
        ad->show();
        // Drops the create and show entries, so whatever is listed next came from hide() or later.
        ui->calls.clear();
        ad->hide();
        EXPECT_EQ(!ui->calls.empty(), c.hideReachesTheNetwork);
        EXPECT_EQ(AdsManager::getInstance()->getRetryFlag(), c.holdsNavigationAfterHide);
        // A load that comes after the hide shows nothing.
        ui->onAdLoaded(c.adId);
        frame();
        EXPECT_EQ(std::count(ui->calls.begin(), ui->calls.end(), std::string("show ") + c.adId), 0);
        // Ends a still showing interstitial. Without it the second row's loader would outlive its
        // page and the count below would be 1.
        ui->onAdComplete(c.adId);
        scene->removeAllChildren();
        frame();
        EXPECT_EQ(loadersAlive, 0);
        EXPECT_FALSE(AdsManager::getInstance()->getRetryFlag());
    }
}

TEST_F(AdsTest, NoLoaderWithoutConfigurationOrWithAdsOff) {
    // The placement itself is still created without a loader, so pages can call it without asking
    // whether ads are available.
    EXPECT_EQ(QvAd::create("QVAdId_Unconfigured")->getLoader(), nullptr);
    config.enabled = false;
    QvAd* off = QvAd::create("QVAdId_QuizPage_Top");
    EXPECT_EQ(off->getLoader(), nullptr);
    off->show();  // an empty placement does nothing
    off->hide();
    EXPECT_TRUE(ui->calls.empty());

    // A notification queued for a loader that is gone by the next frame does nothing.
    config.enabled = true;
    QvAd* ad = QvAd::create("QVAdId_QuizPage_Top");
    ad->retain();
    ad->show();
    std::thread([] { ui->onAdLoaded("QVAdId_QuizPage_Top"); }).join();
    // Two references are dropped, the one from retain() here and the pool's on the next line. The
    // ad and its loader are then gone while the notification still waits in the queue.
    ad->release();
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(loadersAlive, 0);
    frame();
    // Dispose is the last call, so the late notification led to no show.
    EXPECT_EQ(ui->calls.back(), "dispose QVAdId_QuizPage_Top");

    // Global-event registrations handed to an ad end with it.
    int statuses = 0;
    QvAd* withHandle = QvAd::create("QVAdId_QuizPage_Top");
    withHandle->retain();
    GlobalEventHub::getInstance()->setRenderThread(std::this_thread::get_id());
    // The handler refers to a local counter, so the registration must end with the ad. The first
    // event is counted, the second comes after the release and leaves the count at 1.
    withHandle->addGlobalEventHandle(GlobalEventHub::getInstance()->registerEventType2(
        GlobalEvent::InterstitialStatus, [&](int, std::string) { ++statuses; }));
    GlobalEventHub::getInstance()->executeEvent(GlobalEvent::InterstitialStatus, 1, "shown");
    withHandle->release();
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    GlobalEventHub::getInstance()->executeEvent(GlobalEvent::InterstitialStatus, 2, "closed");
    EXPECT_EQ(statuses, 1);
}

}  // namespace
