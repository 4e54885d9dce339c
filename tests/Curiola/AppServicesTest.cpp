/*
 * Checks the app's service layer without a window: configuration, device language, platform
 * interop, ad notifications and the start-up composition. Several cases work on process-wide
 * state, namely environment variables, singletons and the AppManager registry, so what one case
 * sets can be seen by a later one. The start-up case depends on this most, as it has to see the
 * first renderer being built and skips itself if that has already happened. File-based cases write
 * into a fresh temporary directory and point the code under test at it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>

#include "AdsLoader.h"
#include "Cocos2dRenderer.h"
#include "Configuration.h"
#include "DeviceInfo.h"
#include "PlatformInterop.h"
#include "UIInterop.h"
#include "services/AppManager.h"
#include "base/Director.h"
#include "platform/Application.h"
#include "base/Scheduler.h"
#include "services/BigFactory.h"

using namespace QvApp::Common;

namespace {

// mkdtemp replaces the X characters in place, so the pattern must be a writable array and not a
// string literal. Each successful call creates a new directory, which keeps the files of different
// cases apart.
std::string tempDir() {
    char pattern[] = "/tmp/appsvcXXXXXX";
    return mkdtemp(pattern);
}

}  // namespace

TEST(ConfigurationTest, AnswersThroughTheBasePointer) {
    Configuration config;
    // Asking through the base pointer proves that the getters are virtual overrides; a getter that
    // merely hid the base's version would give the base's answer here.
    ConfigurationBase* base = &config;
    EXPECT_TRUE(base->isStoryEnabled());
    EXPECT_FALSE(base->hasTitleOnHomePage());
    EXPECT_FALSE(base->hasPlayButtonOnHomepage());
    EXPECT_FALSE(base->isProgressMigrationDisabled());
    EXPECT_EQ(base->getHomepageBackgroundUri(), "potsprite://scene/?id=RealWorldScene_197");
    EXPECT_EQ(base->getScoreboardTheme(), "scoreboard_5");
    EXPECT_EQ(base->getAppColor(), "46b767");
    EXPECT_EQ(base->getAppPackageId(), "com.orlemay.Curiola");
    EXPECT_EQ(base->getStoreAppProtocol(), "ms-windows-store");
    // A getter it does not override keeps the base's answer.
    ConfigurationBase plain;
    // Compared with a plain base object instead of a literal, so the base default can change
    // without breaking this case.
    EXPECT_EQ(base->getFullscreenAdThreshold(), plain.getFullscreenAdThreshold());
    // The interop is registered before appVersion() is asked, because the answer is expected to
    // match what that interop reports.
    QvApp::Services::AppManager::get()->setPlatformInteropInstance(PlatformInterop::getInstance());
    EXPECT_EQ(base->appVersion(), PlatformInterop::getInstance()->getAppVersion());
}

TEST(ConfigurationTest, AppSecretComesFromTheEnvironmentOrTheSettingsFile) {
    const std::string dir = tempDir();
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    // A value inherited from the shell would hide the empty and from-file answers checked next.
    unsetenv("CURIOLA_FACEBOOK_APP_SECRET");
    Configuration config;
    EXPECT_EQ(config.getFacebookAppSecret(), "");
    std::system(("mkdir -p " + dir + "/curiola").c_str());
    std::ofstream(dir + "/curiola/settings.json") << R"({"facebookAppSecret": "from-file"})";
    // The same config object answered "" a moment ago, so the secret has to be looked up on each
    // call and not remembered.
    EXPECT_EQ(config.getFacebookAppSecret(), "from-file");
    setenv("CURIOLA_FACEBOOK_APP_SECRET", "from-env", 1);
    // The file still holds its own value at this point, which shows that the environment takes
    // precedence.
    EXPECT_EQ(config.getFacebookAppSecret(), "from-env");
    unsetenv("CURIOLA_FACEBOOK_APP_SECRET");
    // Opening the stream truncates the old content. Malformed JSON must then read as no secret,
    // neither throwing nor returning the earlier value.
    std::ofstream(dir + "/curiola/settings.json") << "{broken";
    EXPECT_EQ(config.getFacebookAppSecret(), "");
}

TEST(DeviceInfoTest, LanguageIdsAndTags) {
    // The match is case-sensitive: "pt-BR" gives 11 but "PT-BR" gives 0. Id 0 serves both for
    // "en-US" and as the fallback for a tag that is empty or not recognised.
    struct Case {
        const char* tag;
        int id;
    } cases[] = {{"pt-BR", 11}, {"en-US", 0}, {"zh-Hans-CN", 1}, {"PT-BR", 0}, {"tr", 15},
                 {"pl-PL", 14}, {"ar", 12},   {"fr-CA", 2},      {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(DeviceInfo::languageIdForTag(c.tag), c.id) << c.tag;

    // The encoding after "." and the modifier after "@" are dropped and "_" becomes "-". "C" and
    // "POSIX" name no language, so they give an empty tag.
    EXPECT_EQ(DeviceInfo::languageTagFromLocale("pt_BR.UTF-8"), "pt-BR");
    EXPECT_EQ(DeviceInfo::languageTagFromLocale("de_DE@euro"), "de-DE");
    EXPECT_EQ(DeviceInfo::languageTagFromLocale("C.UTF-8"), "");
    EXPECT_EQ(DeviceInfo::languageTagFromLocale("POSIX"), "");

    // These variables normally outrank LANG in locale lookup, so they are blanked to let LANG
    // decide whatever the machine has set.
    setenv("LANGUAGE", "", 1);
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "", 1);
    setenv("LANG", "ko_KR.UTF-8", 1);
    DeviceInfo info;
    EXPECT_EQ(info.getLanguageTag(), "ko-KR");
    EXPECT_EQ(info.getLanguageId(), 8);
    EXPECT_EQ(info.getPlatformName(), "Windows10");
    EXPECT_EQ(info.getArchitecture(), "X64");
}

TEST(PlatformInteropTest, GuidVersionScreenAndRoutes) {
    auto* platform = PlatformInterop::getInstance();
    // Upper-case form of a random (version 4) GUID: the third group starts with 4 and the fourth
    // with 8, 9, A or B.
    const std::regex guid("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    std::string a = platform->generateGuid(), b = platform->generateGuid();
    EXPECT_TRUE(std::regex_match(a, guid)) << a;
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::regex_match(platform->getAppVersion(), std::regex("^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")));

    const ScreenResource* screen = platform->getScreenResource();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->width, 1366);
    EXPECT_EQ(screen->height, 768);
    EXPECT_EQ(screen->folder, "ipad");

    const std::string dir = tempDir();
    const char* header = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n";
    // Rows follow the layout of Linux's /proc/net/route. A default route has destination 00000000
    // and the "up" bit 0001 in its flags: 0003 contains that bit, 0002 does not.
    struct Case {
        const char* rows;
        bool online;
    } cases[] = {{"eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\n", true},
                 {"eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n", false},  // local network only
                 {"eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\n", false},  // route not up
                 {"", false}};
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the rows are on disk before
        // hasDefaultRoute reads them. Each round overwrites the previous table.
        std::ofstream(dir + "/route") << header << c.rows;
        EXPECT_EQ(PlatformInterop::hasDefaultRoute(dir + "/route"), c.online) << c.rows;
    }
    // A route table that cannot be opened counts as offline, and a missing input file makes the
    // conversion return false.
    EXPECT_FALSE(PlatformInterop::hasDefaultRoute(dir + "/missing"));
    EXPECT_FALSE(platform->convertMp3ToWav(dir + "/missing.mp3", dir + "/out.wav"));
}

TEST(UIInteropTest, NotificationsReachTheLatestLoaderUntilTheAdEnds) {
    auto* ui = UIInterop::getInstance();
    AdsCoreSchema record;
    record.adId = "QVAdId_Test";
    record.provider = "pubcenter";
    record.adType = "banner";
    // Both loaders share one record and so one ad id. Notifications are looked up by that id,
    // which is why the second registration displaces the first.
    auto* first = new AdsLoader(&record);
    auto* second = new AdsLoader(&record);
    auto create = [&](AdsLoader* loader) {
        return ui->createAd(&record, loader, &AdsLoaderBase::onLoaded, &AdsLoaderBase::onComplete,
                            &AdsLoaderBase::onCancel, &AdsLoaderBase::onError);
    };

    ASSERT_TRUE(create(first));
    ASSERT_TRUE(create(second));  // replaces the first loader's callbacks
    EXPECT_TRUE(ui->onAdLoaded("QVAdId_Test"));
    EXPECT_FALSE(first->isLoaded());
    EXPECT_TRUE(second->isLoaded());
    EXPECT_TRUE(ui->onAdComplete("QVAdId_Test"));   // still known after loading
    // Completion resets the loaded flag as well as ending the registration.
    EXPECT_FALSE(second->isLoaded());
    EXPECT_FALSE(ui->onAdComplete("QVAdId_Test"));  // gone after completion
    EXPECT_FALSE(ui->onAdError("never-created"));

    // The id was dropped on completion, so it can be registered again, this time to check removal
    // through disposeAd.
    create(first);
    EXPECT_TRUE(ui->disposeAd("QVAdId_Test", "pubcenter", "banner"));  // never loaded, still removed
    EXPECT_FALSE(ui->onAdLoaded("QVAdId_Test"));
    EXPECT_TRUE(ui->onLoginError("denied"));

    // The loaders' render-thread follow-ups run in the next tick; then they can go.
    cocos2d::Director::getInstance()->getScheduler()->update(0.0f);
    // Created with new and not autoreleased here, so each loader still holds its initial reference
    // and needs this release.
    first->release();
    second->release();
}

TEST(StartupCompositionTest, RegistersServicesAndTheAdsLoaderOnce) {
    // The composition runs once per process, with the first renderer: this case watches it happen.
    if (QvApp::isAppServicesBootstrapped())
        GTEST_SKIP() << "needs a process of its own: an earlier case in this process already ran the start-up "
                        "composition; ctest runs it alone";
    // Building the renderer is what triggers the composition. It is held by pointer so that it can
    // be destroyed below while the registered services are still being checked.
    auto renderer = std::make_unique<QvApp::Cocos2dRenderer>(320, 180, 96.0f, 1, nullptr, nullptr);
    EXPECT_TRUE(QvApp::isAppServicesBootstrapped());
    auto* manager = QvApp::Services::AppManager::get();
    // The cast checks the concrete class, since a non-null pointer alone could also be a different
    // implementation.
    EXPECT_NE(dynamic_cast<Configuration*>(manager->getConfigInstance()), nullptr);
    EXPECT_TRUE(manager->getConfigInstance()->isInitialized());
    EXPECT_NE(dynamic_cast<DeviceInfo*>(manager->getDeviceInfo()), nullptr);
    EXPECT_EQ(manager->getPlatformInterop(), PlatformInterop::getInstance());
    EXPECT_FALSE(renderer->hasGLView());
#if CURIOLA_HAS_TESSARY
    // The quiz library's registrations are part of the composition.
    EXPECT_NE(manager->getUserDataManagerInstance(), nullptr);
    EXPECT_TRUE(BigFactory::getInstance()->hasKey("HomePage"));
    EXPECT_TRUE(BigFactory::getInstance()->hasKey("PlayGroundPage"));
#endif
    EXPECT_NE(cocos2d::Application::getInstance(), nullptr);  // the delegate is the engine application

    AdsCoreSchema record;
    record.adId = "QVAdId_Factory";
    cocos2d::Node* loader = BigFactory::getInstance()->createCustomNode("create::adsloader", &record);
    ASSERT_NE(loader, nullptr);
    // The factory does not autorelease the node, so the caller owns it and must release it, as
    // done below.
    EXPECT_EQ(loader->getReferenceCount(), 1u);  // handed out with its initial reference
    EXPECT_NE(dynamic_cast<AdsLoader*>(loader), nullptr);
    loader->release();

    // The address is kept because a second composition would register a new Configuration; finding
    // the same pointer afterwards shows that the services outlive the renderer and are not
    // rebuilt.
    Configuration* before = dynamic_cast<Configuration*>(manager->getConfigInstance());
    renderer.reset();
    QvApp::Cocos2dRenderer second(320, 180, 96.0f, 1, nullptr, nullptr);  // no second composition
    EXPECT_EQ(manager->getConfigInstance(), before);
    EXPECT_NE(cocos2d::Application::getInstance(), nullptr);
}
