// The bases the app derives from: what they answer until the app overrides them, and what the
// non-virtual parts do with the app's overrides.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <thread>
#include <vector>

#include "CommonTestSupport.h"
#include "base/Director.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/GlobalEventHub.h"
#include "services/DeviceInfoBase.h"
#include "services/PlatformInteropBase.h"
#include "services/StoreInteropBase.h"
#include "services/UserDataManagerBase.h"
#include "social/SocialBases.h"
#include "storage/DataStore.h"

using namespace QvApp::Common;
using QvApp::Services::AppManager;
namespace Social = QvApp::Social;

namespace {

TEST(ConfigurationBase, DefaultsThePagesReadWithoutOverriding) {
    ConfigurationBase c;
    // Construction alone does not count as initialized; initialize() has to be called.
    EXPECT_FALSE(c.isInitialized());
    c.initialize();
    EXPECT_TRUE(c.isInitialized());

    // Pairs each answer with the expected one and a name, so a single loop can check them all and
    // a failure still tells which default changed.
    struct Flag {
        const char* name;
        bool value, expected;
    };
    const std::vector<Flag> flags = {
        {"hasRateUs", c.hasRateUs(), false},
        {"isAdSupportEnabled", c.isAdSupportEnabled(), true},
        {"hasGamePageAdSupport", c.hasGamePageAdSupport(), true},
        {"hasScoreboardAdSupport", c.hasScoreboardAdSupport(), true},
        {"hasFullscreenAdSupport", c.hasFullscreenAdSupport(), true},
        {"hasPlatformPanelAdSupport", c.hasPlatformPanelAdSupport(), true},
        {"hasActivityFullscreenAdSupport", c.hasActivityFullscreenAdSupport(), true},
        {"hasScoreOnScoreBoard", c.hasScoreOnScoreBoard("scoreboard_5"), true},
        {"hasBalloonsOnScoreboard", c.hasBalloonsOnScoreboard(), true},
        {"isQVBrandingLogoClickable", c.isQVBrandingLogoClickable(), false},
        {"isSkillBasedHomepage", c.isSkillBasedHomepage(), false},
        {"isSnowEffectEnabledOnHomepage", c.isSnowEffectEnabledOnHomepage(), false},
        {"hasAnimatedQuizTimeButtonOnHomepage", c.hasAnimatedQuizTimeButtonOnHomepage(), true},
        {"hasScrollingButtonsOnHomepage", c.hasScrollingButtonsOnHomepage(), true},
        {"hasMoreAppsButtonOnHomepage", c.hasMoreAppsButtonOnHomepage(), false},
        {"hasChildProgress", c.hasChildProgress(), true},
        {"hasParentsControl", c.hasParentsControl(), true},
        {"isPromotionalTileEnabled", c.isPromotionalTileEnabled(), false},
        {"isTheamMaskEnabled", c.isTheamMaskEnabled(), false},
        {"showSmartBanner", c.showSmartBanner(), false},
        {"isStoryEnabled", c.isStoryEnabled(), true},
        {"getBoolKey", c.getBoolKey("XamlAdControlCaching", true), true},
    };
    for (const auto& f : flags) EXPECT_EQ(f.value, f.expected) << f.name;

    EXPECT_EQ(c.getFullscreenAdThreshold(), 3);
    EXPECT_EQ(c.getActivityFullscreenAdThresholdStage(), 3);
    EXPECT_EQ(c.getActivityFullscreenAdThresholdTime(), 120);
    // Just a lower bound is checked, so this default may change as long as it stays at 1 or more.
    EXPECT_GE(c.getScoreboardSkipQuizCount(), 1);
    // Checked as a sum: as long as neither time is negative, a total of 0 means both are 0.
    EXPECT_EQ(c.getHomeButtonAppearTime() + c.getSkipButtonActivationTime(), 0);
    EXPECT_EQ(c.getHomePageLayerColor(), cocos2d::Color4B(255, 255, 255, 255));
    EXPECT_EQ(c.appName(), RegisteredApps::Curiola);
    // The joined text is empty only if all three identifiers are empty.
    EXPECT_EQ(c.getAppStoreIdentifier() + c.getFacebookAppId() + c.getFacebookAppSecret(), "");
    // One scoreboard look serves every theme.
    EXPECT_EQ(c.getScoreboardBgUri("scoreboard_1"), c.getScoreboardBgUri("scoreboard_5"));
    EXPECT_NE(c.getScoreboardStarsEnabledUri("x"), c.getScoreboardStarsDisabledUri("x"));
}

// A platform that records what reaches it.
class RecordingPlatform : public PlatformInteropBase {
public:
    // Each override notes its call in one shared list and reports success, so a test can check
    // what was forwarded, with which arguments and in what order.
    bool launchUri(std::string uri) override {
        launched.push_back(uri);
        return true;
    }
    bool connectToFacebook(std::string text) override {
        launched.push_back("login:" + text);
        return true;
    }
    bool shareOnFacebook(std::string a, std::string b) override {
        launched.push_back("share:" + a + "," + b);
        return true;
    }
    const ScreenResource* getScreenResource() override { return &SmallScreen; }
    // Defined further down, because the session platform it creates is declared later.
    Social::SessionPlatformBase* createSessionPlatform() override;
    std::vector<std::string> launched;
};

// Supplies a full language tag with a region, so the test can see it cut down to the language:
// "pt-BR" becomes "pt".
class Device : public DeviceInfoBase {
public:
    std::string getDeviceName() override { return "desk"; }
    std::string getLanguageTag() override { return "pt-BR"; }
};

class Config : public ConfigurationApp {
public:
    std::string appName() override { return "Curiola"; }
    std::string getAppPackageId() override { return "com.orlemay.Curiola"; }
};

TEST(PlatformBases, BaseAnswersAndForwardingToTheAppsOverrides) {
    PlatformInteropBase base;
    // Compares addresses: the base hands out the shared screen record itself, not a copy.
    EXPECT_EQ(base.getScreenResource(), &PlatformInteropBase::MediumScreen);
    EXPECT_EQ(base.getScreenResource()->folder, "ipad");
    EXPECT_EQ(base.getAudioResourceDir(), AudioResourceDir::Mid);
    EXPECT_FALSE(base.hasInternetAccess());
    // The base cannot launch anything, so this is false; the recording platform below answers true
    // for the same address because its launchUri override is reached.
    EXPECT_FALSE(base.openUrl("https://example.org"));
    EXPECT_EQ(base.createSessionPlatform(), nullptr);

    RecordingPlatform platform;
    EXPECT_TRUE(platform.openUrl("https://example.org"));  // openUrl goes through launchUri
    platform.facebookLogin("public_profile");                // the other names of the social calls
    platform.facebookShare("app", "https://x");
    EXPECT_EQ(platform.launched,
              (std::vector<std::string>{"https://example.org", "login:public_profile", "share:app,https://x"}));
    // The platform keeps the token from the login callback, so it can be asked for later.
    platform.onFacebookConnectSuccess("token-1");
    EXPECT_EQ(platform.getFacebookToken(), "token-1");

    // Device facts come from the registered configuration and platform.
    Config config;
    Device device;
    auto* app = AppManager::get();
    // Both objects are locals registered by address, so they are unregistered further down, before
    // the test returns.
    app->setConfigInstance(&config);
    app->setPlatformInteropInstance(&platform);
    EXPECT_EQ(device.getAppName(), "Curiola");
    EXPECT_EQ(device.getPackageName(), "com.orlemay.Curiola");
    EXPECT_EQ(device.getLang(), "pt");
    // The size comes from the registered platform's small screen, and the app name and package
    // from the registered configuration. The device itself supplies just its name and language.
    EXPECT_EQ(device.getScreenSize(), "960x540");
    // App name, device name and language joined by commas, with the language already shortened.
    EXPECT_EQ(device.getDeviceDescription(), "Curiola,desk,pt");
    app->setPlatformInteropInstance(nullptr);
    app->setConfigInstance(nullptr);
    EXPECT_EQ(DeviceInfoBase().getScreenSize(), "1366x768");  // the base platform answers again

    // Overrides the store page alone. Asking for the review page raises the counter, which shows
    // that the base falls back on the store page.
    struct Store : StoreInteropBase {
        void openAppStorePage() override { ++opened; }
        int opened = 0;
    } store;
    store.openAppStoreReviewPage();
    EXPECT_EQ(store.opened, 1);
}

// Rating and sharing outcomes: the store key and the global events the app listens to.
TEST(PlatformBases, RatingAndShareOutcomesRaiseTheirEvents) {
    // Declared before everything else, so it is destroyed last, after the database has been closed
    // at the end of the test.
    curiola::test::TempFolder folder;
    curiola::test::useDataFolder(folder.path());
    cocos2d::Director::getInstance()->reset();
    auto* hub = GlobalEventHub::getInstance();
    // This thread is named as the render thread because the test checks the events without running
    // the loop: the handlers must already have run when the raising calls return.
    hub->setRenderThread(std::this_thread::get_id());
    std::vector<std::string> seen;
    // Both handlers write to a local list, so they are unregistered before it goes out of scope.
    auto* rated = hub->registerEventType1(GlobalEvent::AppRated, [&](int v) { seen.push_back("rated " + std::to_string(v)); });
    auto* shared = hub->registerEventType1(GlobalEvent::ShareOutcome, [&](int v) { seen.push_back("share " + std::to_string(v)); });

    // Does two things: stores the key that marks the app as liked and raises the rated event with
    // 0.
    UserDataManagerBase::markAppRated();
    EXPECT_EQ(AppManager::get()->getDataStoreManager()->getUser()->getKey("didUserLikeTheApp"), "true");
    PlatformInteropBase platform;
    // Success and failure share one event and differ by value, 0 and -1.
    platform.onFacebookShareSuccess();
    platform.onFacebookShareError();
    EXPECT_EQ(seen, (std::vector<std::string>{"rated 0", "share 0", "share -1"}));
    hub->unregisterEvent(rated);
    hub->unregisterEvent(shared);
    QvApp::Storage::UserDatabase::getInstance()->close();
}

// ---- social ----

std::vector<std::list<std::string>> openedWith;  // permissions each platform session was opened with

class SessionPlatform : public Social::SessionPlatformBase {
public:
    // Notes the permissions and reports no state, so the session stays in Opening until the test
    // sends an update itself.
    void open(const std::list<std::string>& permissions) override { openedWith.push_back(permissions); }
    void close() override {}
};

// Placed here because SessionPlatform must be fully declared before one can be created.
Social::SessionPlatformBase* RecordingPlatform::createSessionPlatform() { return new SessionPlatform(); }

class FacebookManager : public Social::FacebookManagerBase {
public:
    // A session pointer counts as success and null as failure.
    bool startSession() override { return Social::Session::start() != nullptr; }
    Promise* share(const std::string&, const std::string&, std::function<void(bool)>) override {
        return Promise::create();
    }
};

// Follows a session from start to close: the manager starts it, the app's platform opens it, and
// state updates come back through the manager and wait for the loop.
TEST(Social, SessionOpensThroughThePlatformAndTakesStateOnTheRenderThread) {
    auto* director = cocos2d::Director::getInstance();
    director->reset();
    RecordingPlatform platform;
    AppManager::get()->setPlatformInteropInstance(&platform);
    FacebookManager facebook;
    ASSERT_TRUE(facebook.startSession());
    // The list is shared by the whole file and grows with each open, so another test that opens a
    // session has to allow for this count.
    ASSERT_EQ(openedWith.size(), 1u);
    EXPECT_EQ(openedWith[0], (std::list<std::string>{"public_profile", "email"}));
    auto* session = Social::Session::getActiveSession();
    EXPECT_EQ(session->getState(), Social::Session::State::Opening);

    // Sent from another thread and joined, so the update is surely in before the next check finds
    // the state unchanged. State number 5 becomes Open on the next turn of the loop, and 7 below
    // becomes Closed.
    std::thread([&] { facebook.updateSessionState(5, {"public_profile"}, "tok", 1234); }).join();
    EXPECT_EQ(session->getState(), Social::Session::State::Opening) << "applied on the render thread only";
    director->mainLoop();
    EXPECT_EQ(session->getState(), Social::Session::State::Open);
    EXPECT_EQ(session->getAccessToken(), "tok");
    EXPECT_EQ(session->getExpiry(), 1234);
    EXPECT_EQ(session->getPermissions(), std::list<std::string>{"public_profile"});
    // A null token means no new one: the session closes but keeps "tok".
    facebook.updateSessionState(7, {}, nullptr);
    director->mainLoop();
    EXPECT_EQ(session->getState(), Social::Session::State::Closed);
    EXPECT_EQ(session->getAccessToken(), "tok");
    // The platform is a local, so it is unregistered before the test ends.
    AppManager::get()->setPlatformInteropInstance(nullptr);
    director->reset();
}

TEST(Social, GraphObjectsAndJsonMembers) {
    // Leading white space is accepted.
    EXPECT_NE(Social::GraphObject::create(" {\"id\": \"1\"}"), nullptr);
    // A graph object needs a complete JSON object. Empty text, an array, a cut-off object and a
    // bare string each give null, not an empty object.
    for (const char* bad : {"", "[1, 2]", "{\"id\":", "\"text\""}) EXPECT_EQ(Social::GraphObject::create(bad), nullptr) << bad;

    // Every member comes back as text: strings lose their quotes, numbers and booleans are spelled
    // out, and nested objects and lists are written again as JSON without spaces, so {"k": 1}
    // becomes {"k":1}.
    auto members = Social::JsonUtils::parse(R"({"name": "Ann", "n": 3, "ok": true, "o": {"k": 1}, "list": [1, "a"], "none": null})");
    EXPECT_EQ(members["name"], "Ann");
    EXPECT_EQ(members["n"], "3");
    EXPECT_EQ(members["ok"], "true");
    EXPECT_EQ(members["o"], "{\"k\":1}");
    EXPECT_EQ(members["list"], "[1,\"a\"]");
    // A JSON null turns into the word "null", so it looks the same as a string with that content.
    EXPECT_EQ(members["none"], "null");
    // Text that cannot be parsed gives an empty result instead of an error.
    EXPECT_TRUE(Social::JsonUtils::parse("not json").empty());

    Promise* p = Promise::create();
    EXPECT_FALSE(p->isCancelled());
    p->cancel();
    EXPECT_TRUE(p->isCancelled());
}

}  // namespace
