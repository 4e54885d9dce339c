/*
 * Points the web ad networks at one loopback server and runs a banner from request to outcome in a
 * single call. A test scripts the server's answers, calls load(), then looks at the composed HTML
 * through page() or at the recorded request through only(). The settings are installed on top of
 * the defaults set by the base fixture, so its SetUp must come first and its TearDown last.
 */
#pragma once

// The ad page fixture with a loopback server standing in for every web ad network.

#include <map>

#include "AdTestSupport.h"
#include "LoopbackServer.h"
#include "WebView.h"
#include "app/ads/AdDealsAdControl.h"

namespace curiola::test {

inline const char* kAgent = "Mozilla/5.0 (X11; Test) Curiola/1.0";

class WebAdFixture : public AdPageFixture {
protected:
    void SetUp() override {
        AdPageFixture::SetUp();
        // GTEST_SKIP in the base returns from the base's SetUp only, so the skip has to be checked
        // here.
        if (IsSkipped()) return;
        if (!server.start()) GTEST_SKIP() << "the loopback server did not come up: " << server.whyNotStarted();
        Platform::WebView::setUserAgent(kAgent);
        // Three seconds is well below the eight that pumpUntil() waits, so a request that times
        // out can still report its error within load().
        settings.requestTimeoutMs = 3000;
        // The networks share one address; the server tells them apart by path.
        for (const char* n : {"mobfox", "smaato", "superawesome", "mmedia", "startapp", "adiquity", "leadbolt",
                              "ravirize", "addeals", "addealsAssets"})
            settings.hosts[n] = server.baseUrl();
        settings.adiquityZoneId = "abcd1234-efgh5678-ij901";
        settings.leadboltSectionId = "123456789";
        settings.advertisingId = "adv-id-secret";
        settings.homeRegion = "gb";
        cocos2d::AdSettings::setCurrent(settings);
        // Reading an absent key gives an empty string and leaves an empty entry in the map. Both
        // lambdas use this fixture, so TearDown takes them out again.
        cocos2d::AdDealsAdControl::setInstallStore(
            {[this](const std::string& k) { return store[k]; },
             [this](const std::string& k, const std::string& v) { store[k] = v; }});
    }
    void TearDown() override {
        server.stop();
        cocos2d::AdDealsAdControl::setInstallStore({});
        AdPageFixture::TearDown();
    }

    // Creates a banner through the controller and waits for its outcome: "shown", or the
    // notification ("error:<id>").
    std::string load(const std::string& network, const std::string& adId = "QVAdId_GamePage_Top",
                     const std::string& app = "app-1", const std::string& unit = "unit-1") {
        // Cleared so that the first event belongs to this load and not to an earlier one.
        events.clear();
        controller->createAd(adId, app, unit, network, "", 320, 50);
        pump();
        auto it = controller->banners().find(adId);
        if (it == controller->banners().end()) return "no banner";
        // Null for a control of another type; then a notification alone can end the wait.
        auto control = std::dynamic_pointer_cast<cocos2d::RestApiAdControlBase>(it->second->Control);
        const bool done = pumpUntil([&] { return !events.empty() || (control && control->adShown()); });
        if (!done) return "nothing";
        // A recorded notification takes precedence over "shown" if both have happened.
        if (!events.empty()) return events.front();
        pump();  // the page's navigation completes
        return "shown";
    }
    // The id must have been loaded before: at() throws for an unknown one.
    std::shared_ptr<cocos2d::RestApiAdControlBase> control(const std::string& adId = "QVAdId_GamePage_Top") {
        return std::dynamic_pointer_cast<cocos2d::RestApiAdControlBase>(controller->banners().at(adId)->Control);
    }
    std::string page(const std::string& adId = "QVAdId_GamePage_Top") { return control(adId)->webView()->content(); }
    RecordedRequest only(const std::string& path) {
        auto r = server.requests(path);
        EXPECT_EQ(r.size(), 1u) << path;
        // After a failed count the test goes on with an empty record, or with the last request if
        // there were several.
        return r.empty() ? RecordedRequest() : r.back();
    }

    LoopbackServer server;
    cocos2d::AdSettings settings;
    std::map<std::string, std::string> store;
};

}  // namespace curiola::test
