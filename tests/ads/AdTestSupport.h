/*
 * Sets up an ad controller on a real host page and turns what it does into lists a test can
 * compare. Notifications, debug lines and launched addresses are recorded by callbacks, while
 * pump() and pumpUntil() run the queued UI work on the test's own thread. Settings, sink, launcher
 * and device family are shared by the whole process, so SetUp puts them into a known state and
 * TearDown puts them back.
 */
#pragma once

// A page, a UI thread and a controller of their own for each ad test, with the controller's
// notifications and debug lines recorded.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AdSdk.h"
#include "CoreWindow.h"
#include "DebugOutput.h"
#include "DeviceFamily.h"
#include "HostPageRoot.h"
#include "HttpClient.h"
#include "Launcher.h"
#include "app/ads/AdSettings.h"
#include "app/ads/RestApiAdControlBase.h"
#include "app/ads/XamlAdControls.h"

namespace curiola::test {

class AdPageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::setDeviceFamilyText("");
        Platform::Advertising::setAnswersNoAd(true);
        cocos2d::AdSettings::setCurrent(cocos2d::AdSettings());
        cocos2d::RestApiAdControlBase::resetProcessValues();
        previousSink = Platform::setDebugOutputSink([this](const std::string& line) { debugLines.push_back(line); });
        // Answers true without opening anything, so a click on an ad leaves only a recorded
        // address.
        previousLauncher = Platform::Launcher::setHandler([this](const std::string& uri) {
            launched.push_back(uri);
            return true;
        });
        window = Platform::CoreWindow::create({"test", 320, 180, true});
        ASSERT_TRUE(window);
        root = CocosAppWinRT::buildHostPageRoot();
        attach();
    }

    // Separate from SetUp so that a test can put a fresh controller on the same page.
    void attach() {
        controller = std::make_unique<cocos2d::XamlAdControls>();
        cocos2d::XamlAdControls::Notifications n;
        // Events read as kind:id, for example "error:QVAdId_GamePage_Top", the form countEvents()
        // compares in full.
        n.loaded = [this](const std::string& id) { events.push_back("loaded:" + id); };
        n.error = [this](const std::string& id) { events.push_back("error:" + id); };
        n.complete = [this](const std::string& id) { events.push_back("complete:" + id); };
        n.cancel = [this](const std::string& id) { events.push_back("cancel:" + id); };
        // Set before the page is attached, so that no notification can come too early to be
        // recorded.
        controller->setNotifications(n);
        controller->attachToPage(window.get(), root);
    }

    void TearDown() override {
        // Let transfers still running finish before the page goes.
        Platform::HttpClient::waitIdle(5000);
        pump();
        // The controller was given the window and the root, so it goes before both.
        controller.reset();
        root.reset();
        // Work queued while controller and page went away still needs the window's dispatcher, so
        // it runs before the window is released.
        pump();
        window.reset();
        Platform::setDebugOutputSink(std::move(previousSink));
        Platform::Launcher::setHandler(std::move(previousLauncher));
        Platform::setDeviceFamilyText("");
        Platform::Advertising::setAnswersNoAd(true);
        cocos2d::AdSettings::setCurrent(cocos2d::AdSettings());
        cocos2d::RestApiAdControlBase::resetProcessValues();
    }

    // Runs the UI thread's queued work.
    void pump() {
        if (window) window->dispatcher().processEvents(Platform::CoreProcessEventsOption::ProcessAllIfPresent);
    }

    // Runs the UI thread until the condition holds or time runs out.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(8)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Work may have arrived during the last sleep; one more pump lets it count before the
        // final answer.
        pump();
        return done();
    }

    // Matches part of a line, whereas countEvents() needs the whole event to be equal.
    int countLines(const std::string& text) const {
        int n = 0;
        for (const auto& l : debugLines)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    int countEvents(const std::string& e) const {
        int n = 0;
        for (const auto& x : events)
            if (x == e) ++n;
        return n;
    }

    std::unique_ptr<Platform::CoreWindow> window;
    std::shared_ptr<Platform::Xaml::Grid> root;
    std::unique_ptr<cocos2d::XamlAdControls> controller;
    std::vector<std::string> events;
    std::vector<std::string> debugLines;
    std::vector<std::string> launched;
    std::function<void(const std::string&)> previousSink;
    std::function<bool(const std::string&)> previousLauncher;
};

}  // namespace curiola::test
