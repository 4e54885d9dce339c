/*
 * Drives the ad controller through creating, showing, hiding and disposing ads, then checks the
 * page elements, the controller's own records, the log lines and the reported events. The
 * controller posts its page work to the UI thread, so tests call pump before they look at the
 * result, while createAdControl answers directly. Tests raise the SDK's events by hand, and what
 * the controller passes on arrives in events as text such as "error:" followed by the ad's id. A
 * second fixture moves real files between temporary directories to check the export of a cached
 * painting and the event that follows it.
 */
#include <filesystem>
#include <fstream>

#include "AdTestSupport.h"
#include "app/ads/PubCenterAdControl.h"
#include "platform/FileUtils.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/GlobalEventHub.h"

using namespace curiola::test;
using cocos2d::AdInterfacePtr;
using cocos2d::XamlAdControls;
using Platform::Xaml::HorizontalAlignment;
using Platform::Xaml::Thickness;
using Platform::Xaml::VerticalAlignment;
using Platform::Xaml::Visibility;
namespace Ads = Platform::Advertising;

namespace {

class AdControllerTest : public AdPageFixture {
protected:
    void SetUp() override {
        AdPageFixture::SetUp();
        // The SDK's events come from the tests.
        Ads::setAnswersNoAd(false);
    }
    // Gives null for an id without a banner, so a test can assert on it; the direct at() lookups
    // used elsewhere throw instead.
    std::shared_ptr<Platform::Xaml::UIElement> bannerElement(const std::string& id) {
        auto it = controller->banners().find(id);
        return it == controller->banners().end() ? nullptr : it->second->Control->element();
    }
};

// Answers "XamlAdControlCaching" with a fixed value.
class CachingConfig : public QvApp::Common::ConfigurationBase {
public:
    explicit CachingConfig(bool on) : _on(on) {}
    // Other keys get the caller's default, so only the caching switch differs from an unset
    // configuration.
    bool getBoolKey(const std::string& key, bool def) override { return key == "XamlAdControlCaching" ? _on : def; }

private:
    bool _on;
};

// Names a store page.
class StoreConfig : public QvApp::Common::ConfigurationBase {
public:
    explicit StoreConfig(std::string id) : _id(std::move(id)) {}
    std::string getAppStoreIdentifier() override { return _id; }

private:
    std::string _id;
};

// Installs a configuration for the length of a block and puts the previous one back at its end. It
// does not own the configuration, so declare the scope after the object it points to: locals are
// destroyed in reverse order, and the previous pointer is then restored before the object dies.
class ConfigScope {
public:
    explicit ConfigScope(QvApp::Common::ConfigurationBase* config)
        : _previous(QvApp::Services::AppManager::get()->getConfigInstance()) {
        QvApp::Services::AppManager::get()->setConfigInstance(config);
    }
    ~ConfigScope() { QvApp::Services::AppManager::get()->setConfigInstance(_previous); }

private:
    QvApp::Common::ConfigurationBase* _previous;
};

// The ending of an id does not decide its placement. Pano_Interstitial is centred, yet
// PianoActivity_Interstitial gets "top", as does a Panel id. Matching is case-sensitive too: the
// lower-case form of the left scoreboard id also gets "top".
TEST_F(AdControllerTest, PlacementsFollowTheLists) {
    struct Row {
        const char* id;
        const char* placement;
    } rows[] = {{"QVAdId_QuizPage_Top", "top"},           {"QVAdId_ShipActivity_Top", "top"},
                {"QVAdId_Scoreboard_Left", "left"},       {"QVAdId_GamePage_Bottom", "bottom"},
                {"QVAdId_Pano_Interstitial", "center"},   {"QVAdId_GamePage_Panel", "top"},
                {"QVAdId_PianoActivity_Interstitial", "top"}, {"qvadid_scoreboard_left", "top"}};
    for (const auto& r : rows) EXPECT_EQ(controller->getPlacement(r.id), r.placement) << r.id;
}

TEST_F(AdControllerTest, LeftBannerStartsHiddenThenShowsAndHides) {
    controller->createAd("QVAdId_Scoreboard_Left", "app", "unit", "pubcenter", "", 160, 600);
    pump();
    auto element = bannerElement("QVAdId_Scoreboard_Left");
    ASSERT_TRUE(element);
    EXPECT_EQ(element->Parent(), root.get());
    EXPECT_EQ(element->HorizontalAlignment, HorizontalAlignment::Left);
    EXPECT_EQ(element->VerticalAlignment, VerticalAlignment::Center);
    // A hidden banner is pushed out of the page by its own size rather than collapsed. This one is
    // 160 wide and sits on the left, so its left margin is -160; showing sets it to 0 and hiding
    // brings -160 back.
    EXPECT_EQ(element->Margin, (Thickness{-160, 0, 0, 0}));
    controller->showAds("QVAdId_Scoreboard_Left", "pubcenter", "");
    pump();
    EXPECT_EQ(element->Margin, (Thickness{0, 0, 0, 0}));
    controller->hideAds("QVAdId_Scoreboard_Left", "pubcenter", "");
    pump();
    EXPECT_EQ(element->Margin, (Thickness{-160, 0, 0, 0}));
    EXPECT_EQ(countLines("qvlog::XamlAdControls::createAd::start:QVAdId_Scoreboard_Left:unit"), 1);
    // The id is followed by an empty last part here, hence the closing colon.
    EXPECT_EQ(countLines("qvlog::XamlAdControls::showAds::RunAsync::ui::end:QVAdId_Scoreboard_Left:"), 1);
}

// The provider decides the form of the ad for one and the same id: pubcenter fills the
// interstitial slot and adds no banner, while smaato adds a banner element.
TEST_F(AdControllerTest, ActivitiesInterstitialIsTheSdksOnPubCenterAndACentredBannerOnSmaato) {
    controller->createAd("QVAdId_Activities_Interstitial", "app", "unit", "pubcenter", "video", 300, 250);
    pump();
    EXPECT_TRUE(controller->banners().empty());
    ASSERT_TRUE(controller->interstitialAd());
    EXPECT_EQ(controller->interstitialAd()->requestedType(), Ads::InterstitialAd::AdType::Video);

    controller->createAd("QVAdId_Activities_Interstitial", "pub", "space", "smaato", "", 300, 250);
    pump();
    auto element = bannerElement("QVAdId_Activities_Interstitial");
    ASSERT_TRUE(element);
    // A centred banner is hidden with a top margin of -1000, not with its own height of 250 as an
    // edge banner would be.
    EXPECT_EQ(element->Margin, (Thickness{0, -1000, 0, 0}));
    EXPECT_EQ(element->HorizontalAlignment, HorizontalAlignment::Center);
    EXPECT_EQ(element->VerticalAlignment, VerticalAlignment::Center);
}

TEST_F(AdControllerTest, PhonesGetSmallBannersAndTheSecondNativeTemplate) {
    EXPECT_EQ(controller->nativeHost(), root->GetAt(4));
    Platform::setDeviceFamilyText("Windows.Mobile");
    // Attached again after the family text changes; the native host then moves from child 4 of the
    // root to child 5.
    attach();
    EXPECT_EQ(XamlAdControls::getDeviceFamily(), "Mobile");
    EXPECT_EQ(controller->nativeHost(), root->GetAt(5));
    controller->createAd("QVAdId_GamePage_Bottom", "app", "unit", "pubcenter", "", 728, 90);
    pump();
    auto control = controller->banners().at("QVAdId_GamePage_Bottom")->Control;
    // The requested 728 by 90 is replaced by 320 by 50 on a phone. The hidden margin follows the
    // size in use, so it is -50 and not -90.
    EXPECT_EQ(control->AdWidth(), 320);
    EXPECT_EQ(control->AdHeight(), 50);
    EXPECT_EQ(control->element()->Margin, (Thickness{0, 0, 0, -50}));
    Platform::setDeviceFamilyText("Xbox");
    EXPECT_EQ(XamlAdControls::getDeviceFamily(), "Other");
}

TEST_F(AdControllerTest, AnAdErrorGivesOneLogLineAndOneNotification) {
    controller->createAd("QVAdId_QuizPage_Top", "app", "unit", "pubcenter", "", 728, 90);
    pump();
    // Holding this pointer keeps the control alive after its disposal, so that a late error can
    // still be raised on it.
    auto control = std::dynamic_pointer_cast<cocos2d::PubCenterAdControl>(
        controller->banners().at("QVAdId_QuizPage_Top")->Control);
    ASSERT_TRUE(control);
    control->sdkControl().ErrorOccurred.raise(control->sdkControl(), {"NoAdAvailable", "none"});
    EXPECT_EQ(events, (std::vector<std::string>{"error:QVAdId_QuizPage_Top"}));
    // The log line puts the message first, then an empty part, then the error code, the reverse of
    // the order in the event's arguments.
    EXPECT_EQ(countLines("qvlog::XamlAdControls::OnAdError:QVAdId_QuizPage_Top:none::NoAdAvailable"), 1);
    EXPECT_EQ(control->sdkControl().requestCount(), 1) << "no new ad is asked for";
    // Disposed: the SDK's later errors reach nobody.
    controller->disposeAd("QVAdId_QuizPage_Top", "pubcenter", "");
    pump();
    control->sdkControl().ErrorOccurred.raise(control->sdkControl(), {"NoAdAvailable", "none"});
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(control->sdkControl().isSuspended());
    // Disposing an id that is already gone must still run to its end, which is why two end lines
    // are counted.
    controller->disposeAd("QVAdId_QuizPage_Top", "pubcenter", "");
    pump();
    EXPECT_EQ(countLines("disposeAd::RunAsync::ui::end:QVAdId_QuizPage_Top"), 2);
}

TEST_F(AdControllerTest, TheProgramsSdkAnswersNoAdThroughTheLoader) {
    // Turns the SDK's own answers back on, which SetUp had switched off for the other tests.
    Ads::setAnswersNoAd(true);
    controller->createAd("QVAdId_Homepage_Top", "app", "unit", "pubcenter", "", 728, 90);
    // The answer comes in its own time, so a single pump might not be enough; the assertion fails
    // if nothing arrives.
    ASSERT_TRUE(pumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"error:QVAdId_Homepage_Top"}));
}

TEST_F(AdControllerTest, ASecondCreateForALiveBannerSilencesTheFirstControl) {
    controller->createAd("QVAdId_Rhymes_Top", "app", "unit-a", "pubcenter", "", 728, 90);
    pump();
    auto first = std::dynamic_pointer_cast<cocos2d::PubCenterAdControl>(
        controller->banners().at("QVAdId_Rhymes_Top")->Control);
    // The different unit gives a different cache key, so this call cannot be served with the first
    // control again.
    controller->createAd("QVAdId_Rhymes_Top", "app", "unit-b", "pubcenter", "", 728, 90);
    pump();
    ASSERT_NE(controller->banners().at("QVAdId_Rhymes_Top")->Control, first);
    EXPECT_EQ(first->element()->Parent(), root.get()) << "the earlier control stays in the page";
    // Reports carry only the ad's id, so an error from the replaced control would look like one
    // from the new banner. It must therefore be dropped, even though its element is still in the
    // page.
    first->sdkControl().ErrorOccurred.raise(first->sdkControl(), {"NoAdAvailable", "x"});
    EXPECT_TRUE(events.empty());
}

// The first three requests for a key make controls 0, 1 and 2. After that the same three are
// reused starting from the second: requests 3, 4, 5 and 6 get controls 1, 2, 0 and 1. Seven
// requests therefore leave the created count at 3.
TEST_F(AdControllerTest, CachedControlsRotateInThrees) {
    std::vector<AdInterfacePtr> got;
    // Each request asks for a different width, so the size shows which request made a control:
    // request 3 asks for 323 but gets control 1, which is still 321 wide.
    for (int i = 0; i < 7; ++i)
        got.push_back(controller->createAdControl("mobfox", "QVAdId_RushLanes_Top", "app", "unit", 320 + i, 50));
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    EXPECT_NE(got[0], got[2]);
    EXPECT_EQ(got[3], got[1]);
    EXPECT_EQ(got[4], got[2]);
    EXPECT_EQ(got[5], got[0]);
    EXPECT_EQ(got[6], got[1]);
    EXPECT_EQ(got[3]->AdWidth(), 321) << "a reused control keeps its size";
    EXPECT_EQ(controller->createdCount(), 3);
    const auto key = XamlAdControls::cacheKey("mobfox", "QVAdId_RushLanes_Top", "app", "unit");
    // Provider, ad id and application id are joined by underscores, but the unit id follows the
    // application id with nothing between them.
    EXPECT_EQ(key, "mobfox_QVAdId_RushLanes_Top_appunit");
    EXPECT_EQ(controller->cachedControls(key), 3u);

    auto other = controller->createAdControl("mobfox", "QVAdId_RushLanes_Top", "app", "unit2", 320, 50);
    EXPECT_NE(other, got[0]);
    // Another unit has its own group of controls, so this is the first in it and brings the
    // created count from 3 to 4.
    EXPECT_EQ(controller->cachedControls(XamlAdControls::cacheKey("mobfox", "QVAdId_RushLanes_Top", "app", "unit2")), 1u);
    // Provider names are case-sensitive: this spelling gives a null control and leaves the created
    // count at 4.
    EXPECT_FALSE(controller->createAdControl("PubCenter", "QVAdId_RushLanes_Top", "app", "unit", 320, 50));
    EXPECT_EQ(controller->createdCount(), 4);

    auto made = controller->createAdControl("smaato", "QVAdId_X", "pub", "space", 300, 250);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->AdId(), "QVAdId_X");
    EXPECT_EQ(made->ApplicationId(), "pub");
    EXPECT_EQ(made->AdUnitId(), "space");
    EXPECT_TRUE(made->AutoRefreshEnabled());
    EXPECT_EQ(made->RefreshIntervalSeconds(), 30);
    EXPECT_EQ(made->AdHeight(), 250);
}

TEST_F(AdControllerTest, WithoutCachingDisposedBannersAreParkedAndTheOldestEightCleared) {
    CachingConfig off(false);
    ConfigScope scope(&off);
    // The controller is attached again once the configuration is in place, so that it works with
    // caching off.
    attach();
    for (int i = 0; i < 16; ++i) {
        const std::string id = "QVAdId_Park_" + std::to_string(i);
        controller->createAd(id, "app", "unit", "pubcenter", "", 320, 50);
        controller->disposeAd(id, "pubcenter", "");
    }
    // One pump works through all sixteen pairs of create and dispose, which were queued without
    // waiting in between.
    pump();
    EXPECT_FALSE(controller->cachingEnabled());
    // Sixteen banners were parked and one clearing took eight of them away, so 16 - 8 = 8 remain.
    EXPECT_EQ(controller->parkingPanel()->Size(), 8u);
    EXPECT_EQ(countLines("XamlAdControls::disposeAd::ClearThreshold::ui::end"), 1);
    // With caching off nothing is stored for reuse, so each of the sixteen creations made a new
    // control.
    EXPECT_EQ(controller->cachedControls(XamlAdControls::cacheKey("pubcenter", "QVAdId_Park_0", "app", "unit")), 0u);
    EXPECT_EQ(controller->createdCount(), 16);
}

TEST_F(AdControllerTest, InterstitialReportsItsProgress) {
    const std::string id = "QVAdId_Interstitial_Gamepage";
    controller->createAd(id, "app", "unit", "pubcenter", "display", 0, 0);
    pump();
    auto ad = controller->interstitialAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->requestedType(), Ads::InterstitialAd::AdType::Display);
    EXPECT_EQ(ad->adUnitId(), "unit");
    // A show request before the ad is ready is dropped, not kept for later: after the second
    // request the shown count is 1, not 2.
    controller->showAds(id, "pubcenter", "");
    pump();
    EXPECT_EQ(ad->shownCount(), 0) << "not ready yet";
    ad->AdReady.raise(*ad);  // state not ready: nothing
    EXPECT_TRUE(events.empty());
    // Both the ready state and the event are needed; the same event raised above without the state
    // reported nothing.
    ad->setState(Ads::InterstitialAd::kReady);
    ad->AdReady.raise(*ad);
    controller->showAds(id, "pubcenter", "");
    pump();
    EXPECT_EQ(ad->shownCount(), 1);
    // Cancelled and Completed are each reported, and the pump that follows lets the ad be closed
    // and released by the controller. The local pointer keeps it alive for the checks.
    ad->Cancelled.raise(*ad);
    ad->Completed.raise(*ad);
    pump();
    EXPECT_TRUE(ad->isClosed());
    EXPECT_FALSE(controller->interstitialAd());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:" + id, "cancel:" + id, "complete:" + id}));
    // The slot is empty by now, so this request finds nothing to show and the count stays at 1.
    controller->showAds(id, "pubcenter", "");
    pump();
    EXPECT_EQ(ad->shownCount(), 1);
}

TEST_F(AdControllerTest, AReplacedInterstitialNoLongerReports) {
    controller->createAd("QVAdId_Interstitial_Incent", "app", "u1", "pubcenter", "video", 0, 0);
    pump();
    auto first = controller->interstitialAd();
    // There is one interstitial slot for all ids, so creating an ad for another id replaces the
    // first ad.
    controller->createAd("QVAdId_Pano_Interstitial", "app", "u2", "pubcenter", "", 0, 0);
    pump();
    ASSERT_NE(controller->interstitialAd(), first);
    // The replaced ad must stay silent, while the error of the current one below is reported under
    // its own id.
    first->ErrorOccurred.raise(*first, {"NetworkConnectionFailure", "x"});
    EXPECT_TRUE(events.empty());
    auto second = controller->interstitialAd();
    second->ErrorOccurred.raise(*second, {"NoAdAvailable", "x"});
    EXPECT_EQ(events, (std::vector<std::string>{"error:QVAdId_Pano_Interstitial"}));
}

TEST_F(AdControllerTest, NativeAdFillsTheTemplateUntilDisposed) {
    auto host = controller->nativeHost();
    auto* description = dynamic_cast<Platform::Xaml::TextBlock*>(host->FindName("DescriptionTextBlock"));
    // Gives the element a known text beforehand. The ad raised below has no description, and an
    // empty field must not wipe what the template already shows.
    description->Text = "template text";
    controller->createAd("QVAdId_Native", "app", "unit", "pubcenter", "native", 0, 0);
    pump();
    auto manager = controller->nativeAdsManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->requestCount(), 1);
    auto ad = std::make_shared<Ads::NativeAdV2>();
    ad->Title = "Title";
    ad->CallToActionText = "Install";
    ad->SponsoredBy = "Sponsor";
    ad->IconImage = "icon.png";
    // The handler fills the template at once on this thread, so the checks need no pump.
    manager->AdReady.raise(*manager, ad);
    EXPECT_EQ(host->Visibility, Visibility::Visible);
    EXPECT_EQ(dynamic_cast<Platform::Xaml::TextBlock*>(host->FindName("TitleTextBlock"))->Text, "Title");
    EXPECT_EQ(description->Text, "template text") << "an empty field leaves the element";
    EXPECT_EQ(dynamic_cast<Platform::Xaml::Button*>(host->FindName("CallToActionButton"))->Content, "Install");
    EXPECT_EQ(dynamic_cast<Platform::Xaml::Image*>(host->FindName("AdIconImage"))->Source, "icon.png");
    // The ad is registered with the call-to-action container, not with the whole host.
    EXPECT_EQ(ad->registeredContainer(), host->FindName("AdCallActionContainer"));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:QVAdId_Native"}));

    // A native ad appears when its AdReady event arrives, so a show request does nothing for it
    // and writes no end line.
    controller->showAds("QVAdId_Native", "pubcenter", "native");
    pump();
    EXPECT_EQ(countLines("showAds::RunAsync::ui::end:QVAdId_Native"), 0);
    controller->disposeAd("QVAdId_Other", "pubcenter", "native");  // not the live one: a banner disposal
    pump();
    EXPECT_EQ(host->Visibility, Visibility::Visible);
    controller->disposeAd("QVAdId_Native", "pubcenter", "native");
    pump();
    EXPECT_EQ(host->Visibility, Visibility::Collapsed);
    // The local pointer keeps the manager alive after disposal. A late answer must neither bring
    // the template back nor add a second "loaded" report.
    manager->AdReady.raise(*manager, ad);
    EXPECT_EQ(host->Visibility, Visibility::Collapsed);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AdControllerTest, RemoveAdHostTakesItOutOnce) {
    EXPECT_EQ(controller->getCoreWindow(), window.get());
    EXPECT_EQ(controller->parkingPanel(), root->GetAt(2));
    auto adHost = controller->adHost();
    ASSERT_EQ(adHost, root->GetAt(1));
    EXPECT_TRUE(controller->removeAdHost());
    // Asking again also answers true, yet only one child leaves: the root has children 0 to 5
    // before and five in all afterwards.
    EXPECT_TRUE(controller->removeAdHost());
    pump();
    EXPECT_EQ(adHost->Parent(), nullptr);
    EXPECT_EQ(root->Size(), 5u);
}

TEST_F(AdControllerTest, StorePageAndLaunchGoThroughTheLauncherOnTheUiThread) {
    // An address this long would reveal a cut made by a fixed-size buffer on the way to the
    // launcher.
    const std::string longId = "ms-windows-store://pdp/?ProductId=" + std::string(300, 'x');
    {
        StoreConfig store(longId);
        ConfigScope scope(&store);
        controller->openAppStorePage();
        EXPECT_TRUE(launched.empty()) << "posted, not run at once";
        // Pumped inside the block, while the store configuration is still installed and alive for
        // the posted work.
        pump();
    }
    controller->launchUri("https://example.invalid/help");
    pump();
    EXPECT_EQ(launched, (std::vector<std::string>{longId, "https://example.invalid/help"}));
    // An empty store address launches nothing, so the count stays at the two earlier launches.
    StoreConfig none("");
    ConfigScope scope(&none);
    controller->openAppStorePage();
    pump();
    EXPECT_EQ(launched.size(), 2u);
}

TEST_F(AdControllerTest, PubCenterPassesItsSettingsToTheSdk) {
    auto control = std::dynamic_pointer_cast<cocos2d::PubCenterAdControl>(
        controller->createAdControl("pubcenter", "QVAdId_X", "app", "unit", 320, 50));
    ASSERT_TRUE(control);
    EXPECT_EQ(control->sdkControl().Width, 320);
    EXPECT_EQ(control->AdWidth(), 320);
    EXPECT_EQ(control->sdkControl().ApplicationId, "app");
    EXPECT_EQ(control->sdkControl().AdUnitId, "unit");
    EXPECT_EQ(control->sdkControl().AutoRefreshIntervalInSeconds, 30);
    int errors = 0;
    // The handler refers to a local counter, and the controller may keep the control for reuse
    // after this test, so the handler has to be removed before the test returns.
    auto token = control->addAdError([&](cocos2d::AdInterface&, const cocos2d::AdAdapterErrorEventArgs& a) {
        ++errors;
        EXPECT_EQ(a.ErrorCode, "NoAdAvailable");
    });
    control->sdkControl().ErrorOccurred.raise(control->sdkControl(), {"NoAdAvailable", "none"});
    control->removeAdError(token);
    control->stopAd();
    // With the handler removed and the ad stopped, this second error must not be counted, leaving
    // errors at 1.
    control->sdkControl().ErrorOccurred.raise(control->sdkControl(), {"NoAdAvailable", "none"});
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(control->sdkControl().isSuspended());
}

TEST_F(AdControllerTest, LongLogPartsAreWrittenWhole) {
    const std::string longId(2000, 'x');
    // The percent signs must come out unchanged: log parts are plain text, and treating them as a
    // printf format would read arguments that were never passed.
    controller->writeLog("createAd::start", longId, "%s%n%d");
    ASSERT_FALSE(debugLines.empty());
    EXPECT_EQ(debugLines.back(), "qvlog::XamlAdControls::createAd::start:" + longId + ":%s%n%d\n");
}

// Gives each test an empty cache directory and an empty pictures directory, and collects the
// values of the export event in raised.
class PaintingExportTest : public AdPageFixture {
protected:
    void SetUp() override {
        AdPageFixture::SetUp();
        namespace fs = std::filesystem;
        // The process id keeps parallel runs apart. Tests within one process share the path, so
        // what an earlier one left is removed first.
        base = fs::temp_directory_path() / ("curiola-export-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "data" / "paintings_cached_images");
        fs::create_directories(base / "pictures");
        previousWritable = cocos2d::FileUtils::getInstance()->getWritablePath();
        // The slash at the end matters because file names are appended directly to the writable
        // path.
        cocos2d::FileUtils::getInstance()->setWritablePath((base / "data").string() + "/");
        // Sends the export to the temporary directory instead of the user's own pictures.
        setenv("XDG_PICTURES_DIR", (base / "pictures").c_str(), 1);
        auto* hub = QvApp::Common::GlobalEventHub::getInstance();
        // Names the test's thread as the render thread; the tests expect the event to have been
        // handled by the time the export returns.
        hub->setRenderThread(std::this_thread::get_id());
        // The hub outlives the fixture and the handler captures the fixture, so TearDown must
        // unregister this handle.
        handle = hub->registerEventType1(QvApp::Common::GlobalEvent::PaintingExportStarted,
                                         [this](int value) { raised.push_back(value); });
    }
    void TearDown() override {
        QvApp::Common::GlobalEventHub::getInstance()->unregisterEvent(handle);
        cocos2d::FileUtils::getInstance()->setWritablePath(previousWritable);
        unsetenv("XDG_PICTURES_DIR");
        std::filesystem::remove_all(base);
        AdPageFixture::TearDown();
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the export runs.
    void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
    // A missing file reads as an empty string, which differs from both "new" and "old".
    std::string read(const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path base;
    std::string previousWritable;
    QvApp::Common::GlobalEventHubEventSchema* handle = nullptr;
    std::vector<int> raised;
};

TEST_F(PaintingExportTest, MovesThePaintingReplacingAnOldOneThenRaisesTheEvent) {
    write(base / "data" / "paintings_cached_images" / "cat.png", "new");
    write(base / "pictures" / "cat.png", "old");
    XamlAdControls::exportCachedPainting("cat.png");
    EXPECT_EQ(read(base / "pictures" / "cat.png"), "new");
    // The painting is moved and not copied, so the cached file must be gone.
    EXPECT_FALSE(std::filesystem::exists(base / "data" / "paintings_cached_images" / "cat.png"));
    EXPECT_EQ(raised, (std::vector<int>{0}));
}

TEST_F(PaintingExportTest, AMissingPaintingMovesNothingAndRaisesNothing) {
    // The empty name and ".." lead to directories that do exist, so finding something at the path
    // is not enough to export it. The last name leads out of the cache directory.
    for (const char* name : {"absent.png", "", "..", "../data/x.png"}) XamlAdControls::exportCachedPainting(name);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(std::filesystem::is_empty(base / "pictures"));
}

}  // namespace
