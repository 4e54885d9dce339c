// The whole program in the offscreen harness with the ad controller on a page of its own: as
// shipped nothing leaves and ads end unfilled; with a test configuration a "mobfox" banner goes
// from hidden to shown while the frames keep stepping.

#include <filesystem>
#include <fstream>

#include "AdSdk.h"
#include "AdsLoader.h"
#include "Configuration.h"
#include "CoreWindow.h"
#include "DebugOutput.h"
#include "HeadlessHarness.h"
#include "HostPageRoot.h"
#include "HttpClient.h"
#include "LoopbackServer.h"
#include "OneHarnessPerProcess.h"
#include "app/ads/AdSettings.h"
#include "app/ads/RestApiAdControlBase.h"
#include "app/ads/XamlAdControls.h"
#include "base/Director.h"
#include "common/ads/AdsManager.h"

using namespace curiola::test;

namespace {

// Page, window and ad controller are built first and the harness last, so the program starts with
// somewhere to put its ads. Tests then drive an AdsLoader frame by frame and read the outcome from
// the recorded debug lines, the controller's banners and the loopback server's request counts.
class AdHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
        namespace fs = std::filesystem;
        // The process id keeps test programs that run at the same time out of each other's folder.
        config = fs::temp_directory_path() / ("curiola-ads-config-" + std::to_string(::getpid()));
        fs::create_directories(config / "curiola");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the harness starts.
        std::ofstream(config / "curiola" / "settings.json") << "{\"facebookAppSecret\":\"\"}";
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        if (!server.start()) GTEST_SKIP() << "the loopback server did not come up: " << server.whyNotStarted();
        // The sink captures this fixture, which is why TearDown has to clear it before the fixture
        // goes.
        Platform::setDebugOutputSink([this](const std::string& line) { lines.push_back(line); });
        window = Platform::CoreWindow::create({"test", 1366, 768, true});
        root = CocosAppWinRT::buildHostPageRoot();
        cocos2d::XamlAdControls::getInstance()->attachToPage(window.get(), root);
        harness = std::make_unique<QvApp::HeadlessHarness>(QvApp::HeadlessHarness::Options{});
        ASSERT_TRUE(harness->started());
    }
    void TearDown() override {
        // Transfers that end here may still have queued UI work; the pump after it runs that work
        // while harness and server exist.
        Platform::HttpClient::waitIdle(5000);
        pump();
        harness.reset();
        server.stop();
        Platform::setDebugOutputSink(nullptr);
        std::filesystem::remove_all(config);
    }
    void pump() {
        // GoogleTest calls TearDown even when SetUp skipped, and then there may be no window yet.
        if (window) window->dispatcher().processEvents(Platform::CoreProcessEventsOption::ProcessAllIfPresent);
    }
    // Frames and UI work together, as the program runs them on its two threads.
    void run(int frames) {
        // One step, one pump: work queued for the UI by one frame is done before the next frame
        // begins.
        for (int i = 0; i < frames; ++i) {
            harness->step(1);
            pump();
        }
    }
    // Registers the placement with the manager first, because the loader is made from the
    // configuration read back under the same id.
    QvApp::Common::AdsLoader* loader(const std::string& adId, const std::string& network) {
        QvApp::Common::AdsCoreSchema schema;
        schema.adId = adId;
        schema.applicationId = "app";
        schema.adUnitId = "unit";
        schema.provider = network;
        schema.adType = "banner";
        schema.width = 320;
        schema.height = 50;
        QvApp::Common::AdsManager::getInstance()->addAdConfig(schema);
        auto* made = static_cast<QvApp::Common::AdsLoader*>(
            QvApp::Common::createAdsLoader(QvApp::Common::AdsManager::getInstance()->getAdConfig(adId)));
        // The fixture owns the loader; the returned pointer stays good until the fixture is
        // destroyed, even as the vector grows.
        loaders.emplace_back(made);
        return made;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }

    std::filesystem::path config;
    LoopbackServer server;
    std::vector<std::string> lines;
    std::unique_ptr<Platform::CoreWindow> window;
    std::shared_ptr<Platform::Xaml::Grid> root;
    std::unique_ptr<QvApp::HeadlessHarness> harness;
    std::vector<std::unique_ptr<QvApp::Common::AdsLoader>> loaders;
};

TEST_F(AdHarnessTest, AsShippedNothingLeavesAndAdsEndUnfilled) {
    run(30);
    EXPECT_TRUE(cocos2d::AdSettings::current().hosts.empty()) << "the settings file names no ad server";
    EXPECT_FALSE(QvApp::Common::AdsManager::getInstance()->hasAdConfig("QVAdId_Homepage_Top"))
        << "the pack configures no placement";
    // Even a placement forced on finds no server: each network ends unfilled, nothing is sent.
    for (const char* network : {"pubcenter", "mobfox", "smaato", "addeals", "leadbolt"}) {
        // An id for each network keeps the counts apart, and the colon after it in the searched
        // text stops one id from matching as the start of a longer one.
        const std::string id = std::string("QVAdId_Shipped_") + network;
        auto* ad = loader(id, network);
        ad->loadAd();
        // Gives up after 200 frames. The check for exactly one line then catches both a missing
        // error and a repeated one.
        for (int i = 0; i < 200 && count("OnAdError:" + id + ":") == 0; ++i) run(1);
        EXPECT_EQ(count("OnAdError:" + id + ":"), 1) << network;
        EXPECT_FALSE(ad->isLoaded()) << network;
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AdHarnessTest, AMobFoxBannerGoesFromHiddenToShownWhileFramesStep) {
    cocos2d::AdSettings settings;
    settings.hosts["mobfox"] = server.baseUrl();
    cocos2d::AdSettings::setCurrent(settings);
    // The markup is escaped inside the XML, so &lt;b&gt;ad&lt;/b&gt; has to reach the web view as
    // <b>ad</b>, which is checked further down.
    ScriptedAnswer answer = ScriptedAnswer::text(
        "<response><request type=\"textAd\"><htmlString>&lt;b&gt;ad&lt;/b&gt;</htmlString>"
        "<clickurl>http://c.invalid/</clickurl></request></response>",
        "text/xml");
    // The server keeps this answer back until release(), which gives the test a stretch of frames
    // with the request under way.
    answer.hold = true;
    server.answer("/request.php", answer);

    const std::string id = "QVAdId_Homepage_Top";
    auto* ad = loader(id, "mobfox");
    ad->loadAd();
    run(2);
    auto* controller = cocos2d::XamlAdControls::getInstance();
    // Has to be an assertion that ends the test, since at() throws for an id without a banner.
    ASSERT_EQ(controller->banners().count(id), 1u);
    auto record = controller->banners().at(id);
    auto control = std::dynamic_pointer_cast<cocos2d::RestApiAdControlBase>(record->Control);
    ASSERT_TRUE(control);
    // Hidden means a top margin of minus the banner's height, here -50 for a 320x50 ad.
    EXPECT_EQ(control->Margin, (Platform::Xaml::Thickness{0, -50, 0, 0}));

    // Waits until the request has reached the server, so that the 60 frames below really run
    // during the transfer.
    for (int i = 0; i < 300 && server.heldCount() == 0; ++i) run(1);
    ASSERT_EQ(server.heldCount(), 1u);
    const unsigned before = cocos2d::Director::getInstance()->getTotalFrames();
    run(60);  // the game keeps drawing while the answer is held
    EXPECT_GE(cocos2d::Director::getInstance()->getTotalFrames() - before, 60u);
    EXPECT_FALSE(control->adShown());

    server.release();
    for (int i = 0; i < 300 && !control->adShown(); ++i) run(1);
    ASSERT_TRUE(control->adShown());
    ad->showAd();
    run(2);
    EXPECT_EQ(control->Margin, (Platform::Xaml::Thickness{0, 0, 0, 0}));
    EXPECT_NE(control->webView()->content().find("<b>ad</b>"), std::string::npos);
    ad->hideAd();
    run(2);
    EXPECT_EQ(control->Margin, (Platform::Xaml::Thickness{0, -50, 0, 0}));
    EXPECT_EQ(count("OnAdError"), 0);
    // Showing and hiding reuse the loaded ad: the one request made by loadAd() stays the only one.
    EXPECT_EQ(server.requestCount("/request.php"), 1u);
}

}  // namespace
