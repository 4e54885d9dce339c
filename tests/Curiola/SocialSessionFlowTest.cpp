// The social session end to end in the whole program, offscreen, with a UI thread of its own and the
// loopback server playing the dialogs and the Graph API: a session opens (state 5 with token and
// expiry), closes (7) and fails (6); a share raises events 2 and 4 and completes its promise;
// the framework's Graph requests are answered on the render thread; a login from the UI interop
// keeps the profile's e-mail. Without a configured app id and hosts everything fails at once and
// nothing is sent. Each case starts the program and so needs a process of its own.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "CoreWindow.h"
#include "HeadlessHarness.h"
#include "LoopbackServer.h"
#include "OneHarnessPerProcess.h"
#include "PlatformInterop.h"
#include "SocialTestSupport.h"
#include "UIInterop.h"
#include "app/ads/XamlAdControls.h"
#include "app/social/FacebookClient.h"
#include "app/social/RedirectParameters.h"
#include "services/AppManager.h"
#include "services/GlobalEventHub.h"
#include "social/SocialBases.h"

using namespace QvApp;
using curiola::test::ScriptedAnswer;
using Social::FacebookClient;
using State = Social::Session::State;

namespace {

const std::string kToken = "EAAB+tok/en&x=1";

class SocialSessionFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.start()) GTEST_SKIP() << "the loopback server did not come up: " << server.whyNotStarted();
    }
    void start(bool configured) {
        ASSERT_TRUE(server.start());
        config = scratch.root + "/config";
        std::filesystem::create_directories(config + "/curiola");
        if (configured) {
            std::ofstream out(config + "/curiola/settings.json");
            out << "{\"facebookAppId\":\"app-123\",\"facebookAppSecret\":\"APP-SECRET-XYZ\",\"facebookWebHost\":\""
                << server.baseUrl() << "\",\"facebookGraphRoot\":\"" << server.url("/") << "\"}";
        }
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        harness = std::make_unique<HeadlessHarness>(HeadlessHarness::Options{});
        ASSERT_TRUE(harness->started());
        // The client reads the settings file when first used; take this test's file.
        FacebookClient::getInstance()->configure(Social::FacebookSettings::fromConfiguration());
        FacebookClient::setCurrentAccessToken("");

        window = Platform::CoreWindow::create({"ui", 100, 100, true});
        ASSERT_TRUE(window);
        cocos2d::XamlAdControls::getInstance()->attachToPage(window.get(), nullptr);
        ui = std::thread([this] {
            uiThread = std::this_thread::get_id();
            window->dispatcher().processEvents(Platform::CoreProcessEventsOption::ProcessUntilQuit);
        });
        renderThread = std::this_thread::get_id();
    }
    void TearDown() override {
        if (ui.joinable()) {
            window->dispatcher().stopProcessEvents();
            ui.join();
        }
        cocos2d::XamlAdControls::getInstance()->attachToPage(nullptr, nullptr);
        harness.reset();
        server.stop();
        unsetenv("XDG_CONFIG_HOME");
    }

    // Steps frames until the condition holds (at most about ten seconds).
    template <typename Condition>
    bool stepUntil(Condition condition) {
        for (int i = 0; i < 1000; ++i) {
            if (condition()) return true;
            harness->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }

    ScriptedAnswer redirectTo(const std::string& location) {
        ScriptedAnswer a = ScriptedAnswer::withStatus(302);
        a.headers.push_back({"Location", location});
        return a;
    }
    std::string successPage() { return server.url("/connect/login_success.html"); }
    ScriptedAnswer granted() {
        return redirectTo(successPage() + "#access_token=" + Social::RedirectParameters::percentEncode(kToken) +
                          "&expires_in=5183999");
    }

    curiola::test::SocialScratch scratch;
    curiola::test::LoopbackServer server;
    std::string config;
    std::unique_ptr<HeadlessHarness> harness;
    std::unique_ptr<Platform::CoreWindow> window;
    std::thread ui;
    std::thread::id uiThread, renderThread;
};

TEST_F(SocialSessionFlowTest, SessionOpensOnTheRenderThreadClosesAndFails) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    start(true);
    ASSERT_NE(Services::AppManager::get()->getFacebookManagerInstance(), nullptr);
    server.answer("/dialog/oauth", granted());

    // The login runs on the UI thread: while that thread is busy, no dialog starts.
    std::promise<void> busy;
    std::shared_future<void> release = busy.get_future().share();
    window->dispatcher().runAsync(Platform::CoreDispatcherPriority::Normal, [release] { release.wait(); });
    ASSERT_TRUE(Services::AppManager::get()->getFacebookManagerInstance()->startSession());
    Social::Session* session = Social::Session::getActiveSession();
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(server.waitForRequests(1, std::chrono::milliseconds(300), "/dialog/oauth"));
    busy.set_value();
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(10), "/dialog/oauth"));
    // The report waits for the render thread: without frames the state does not move.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(session->getState(), State::Opening);
    ASSERT_TRUE(stepUntil([&] { return session->getState() == State::Open; }));
    EXPECT_EQ(session->getAccessToken(), kToken);
    EXPECT_EQ(session->getExpiry(), scratch.nowMs + 5183999000LL);
    EXPECT_EQ(session->getPermissions(), (std::list<std::string>{"public_profile", "email"}));
    const auto dialog = server.requests("/dialog/oauth").at(0);
    EXPECT_EQ(dialog.param("scope"), "public_profile,email");
    EXPECT_EQ(dialog.param("client_id"), "app-123");

    // A second open finds the cached token: state 5 again without a dialog.
    session->updateState(State::Opening, {}, nullptr);
    Social::Session::start();
    ASSERT_TRUE(stepUntil([&] { return session->getState() == State::Open; }));
    EXPECT_EQ(server.requestCount("/dialog/oauth"), 1u);

    // Close: the cache entries empty at once and state 7 follows on the render thread.
    std::unique_ptr<Social::SessionPlatformBase> platform(
        Common::PlatformInterop::getInstance()->createSessionPlatform());
    platform->close();
    EXPECT_EQ(FacebookClient::getInstance()->readCachedAccessToken("public_profile,email"), "");
    ASSERT_TRUE(stepUntil([&] { return session->getState() == State::Closed; }));

    // The next open shows the dialog again; this time the user refuses: state 6.
    server.reset();
    server.answer("/dialog/oauth", redirectTo(successPage() + "#error=access_denied"));
    Social::Session::start();
    ASSERT_TRUE(stepUntil([&] { return session->getState() == State::LoginFailed; }));
    EXPECT_EQ(server.requestCount("/dialog/oauth"), 1u);
    EXPECT_EQ(FacebookClient::currentAccessToken(), "");
    EXPECT_FALSE(scratch.logged(kToken));
    EXPECT_FALSE(scratch.logged("APP-SECRET-XYZ"));
}

TEST_F(SocialSessionFlowTest, ShareGraphRequestsAndTheProfileLogin) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    start(true);
    auto* manager = Services::AppManager::get()->getFacebookManagerInstance();
    ASSERT_NE(manager, nullptr);
    std::vector<std::pair<int, bool>> outcomes;  // event 2 payload, raised on the render thread
    auto* listener =
        Common::GlobalEventHub::getInstance()->registerEventType1(Common::GlobalEvent::ShareOutcome, [&](int value) {
            outcomes.push_back({value, std::this_thread::get_id() == renderThread});
        });

    // Shared: events 2 and 4, onComplete(true) on the render thread.
    server.answer("/dialog/share", redirectTo(successPage() + "?post_id=1_2#_=_"));
    int calls = 0;
    bool result = false;
    bool onRender = false;
    Common::Promise* promise = manager->share("app-9", "https://example.org/?a=1&b=2", [&](bool ok) {
        ++calls;
        result = ok;
        onRender = std::this_thread::get_id() == renderThread;
    });
    ASSERT_NE(promise, nullptr);
    ASSERT_TRUE(stepUntil([&] { return calls == 1; }));
    EXPECT_TRUE(result);
    EXPECT_TRUE(onRender);
    EXPECT_EQ(server.requests("/dialog/share").at(0).param("href"), "https://example.org/?a=1&b=2");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], std::make_pair(0, true));

    // The dialog closed without posting: false, event 2 with -1.
    server.reset();
    server.answer("/dialog/share", redirectTo(successPage() + "#_=_"));
    manager->share("app-9", "https://example.org/", [&](bool ok) {
        ++calls;
        result = ok;
    });
    ASSERT_TRUE(stepUntil([&] { return calls == 2; }));
    EXPECT_FALSE(result);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1], std::make_pair(-1, true));

    // A cancelled promise: no call, and the promise is released when the outcome comes.
    server.reset();
    server.answer("/dialog/share", redirectTo(successPage() + "?post_id=3_4"));
    Common::Promise* cancelled = manager->share("app-9", "https://example.org/", [&](bool) { ++calls; });
    cancelled->retain();  // the test's own look at it
    cancelled->cancel();
    ASSERT_TRUE(stepUntil([&] { return outcomes.size() == 3; }));
    harness->step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(cancelled->getReferenceCount(), 1u);
    cancelled->release();

    // The framework's Graph requests: answered on the render thread with 0 or 1, never after a
    // dropped connection, even when the platform object and the request are gone before the answer.
    server.answer("/dialog/oauth", granted());
    Social::Session::start();
    ASSERT_TRUE(stepUntil([] { return Social::Session::getActiveSession()->getState() == State::Open; }));
    EXPECT_EQ(Social::Session::getActiveSession()->getAccessToken(), kToken);
    struct Answer {
        int calls = 0, error = -1;
        bool object = false, onRender = false;
        std::string json;
    };
    auto send = [&](const std::string& path, Answer& answer) {
        std::unique_ptr<Social::RequestPlatformBase> platform(
            Common::PlatformInterop::getInstance()->createRequestPlatform());
        auto request = std::make_unique<Social::Request>(
            path, "POST", std::map<std::string, cocos2d::Value>{{"x", cocos2d::Value(1)}},
            [&answer, this](int error, Social::GraphObject* object) {
                ++answer.calls;
                answer.error = error;
                answer.object = object != nullptr;
                if (object) answer.json = object->getJson();
                answer.onRender = std::this_thread::get_id() == renderThread;
            });
        platform->execute(request.get());
    };
    server.answer("/ok", ScriptedAnswer::json("{\"id\":\"7\"}"));
    server.answer("/bad", [] {
        ScriptedAnswer a = ScriptedAnswer::json(R"({"error":{"type":"OAuthException","code":190}})");
        a.status = 400;
        return a;
    }());
    ScriptedAnswer dropped = ScriptedAnswer::json("{}");
    dropped.dropConnection = true;
    server.answer("/dropped", dropped);
    server.answer("/text", ScriptedAnswer::text("<html>not JSON</html>"));
    Answer ok, bad, lost, text;
    send("ok", ok);
    send("bad", bad);
    send("dropped", lost);
    send("text", text);
    ASSERT_TRUE(
        stepUntil([&] { return ok.calls && bad.calls && text.calls && server.requestCount("/dropped") > 0; }));
    harness->step(30);
    EXPECT_EQ(ok.error, 0);
    EXPECT_TRUE(ok.object);
    EXPECT_TRUE(ok.onRender);
    EXPECT_EQ(bad.error, 1);
    EXPECT_NE(bad.json.find("OAuthException"), std::string::npos);
    EXPECT_EQ(lost.calls, 0);
    EXPECT_EQ(text.error, 0);  // answered, but with no object to hand over
    EXPECT_FALSE(text.object);
    const auto graph = server.requests("/ok").at(0);
    EXPECT_EQ(graph.method, "GET");
    EXPECT_EQ(graph.query, "access_token=" + Social::RedirectParameters::percentEncode(kToken));
    EXPECT_EQ(graph.header("Accept"), "application/json");

    // A login through the UI interop (the session's token is cached for its scopes, so no dialog)
    // fetches "/me" and keeps the email; a later answer without one leaves it.
    server.answer("/me", ScriptedAnswer::json("{\"email\":\"parent@example.org\"}"));
    EXPECT_TRUE(Common::UIInterop::getInstance()->login(""));
    ASSERT_TRUE(stepUntil([&] { return FacebookClient::getInstance()->userEmail() == "parent@example.org"; }));
    EXPECT_EQ(server.requests("/dialog/oauth").at(0).param("scope"), "public_profile,email");
    server.answer("/me", ScriptedAnswer::json("{\"email\":null}"));
    EXPECT_TRUE(Common::UIInterop::getInstance()->login(""));
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/me") == 2; }));
    harness->step(10);
    EXPECT_EQ(FacebookClient::getInstance()->userEmail(), "parent@example.org");
    EXPECT_EQ(server.requestCount("/dialog/oauth"), 1u);  // only the session's open showed the dialog
    EXPECT_FALSE(scratch.logged(kToken));
    EXPECT_FALSE(scratch.logged("APP-SECRET-XYZ"));
    Common::GlobalEventHub::getInstance()->unregisterEvent(listener);
}

TEST_F(SocialSessionFlowTest, WithoutConfigurationEverythingFailsAtOnceAndNothingIsSent) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    start(false);
    auto* manager = Services::AppManager::get()->getFacebookManagerInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(FacebookClient::getInstance()->isConfigured());

    ASSERT_TRUE(manager->startSession());
    Social::Session* session = Social::Session::getActiveSession();
    harness->step(2);
    EXPECT_EQ(session->getState(), State::LoginFailed);

    int calls = 0;
    bool result = true;
    manager->share("", "https://example.org/", [&](bool ok) {
        ++calls;
        result = ok;
    });
    harness->step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_TRUE(Common::UIInterop::getInstance()->login(""));
    harness->step(2);
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
