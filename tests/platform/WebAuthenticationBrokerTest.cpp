// The windowless web sign-in dialog against the loopback server: redirects followed to the callback
// address (fragment kept), error pages, pages that never redirect, redirect loops and bad addresses.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "LoopbackFixture.h"
#include "WebAuthenticationBroker.h"

using namespace Platform::Web;
using curiola::test::ScriptedAnswer;

namespace {

// Starts each dialog on a path of the fixture's server with /cb on that same server as the
// callback address. Success therefore needs a redirect that leads to /cb.
class WebAuthenticationBrokerTest : public curiola::test::LoopbackFixture {
protected:
    ScriptedAnswer redirect(const std::string& location) {
        ScriptedAnswer a = ScriptedAnswer::withStatus(302);
        a.headers.push_back({"Location", location});
        return a;
    }
    // Blocks until the dialog has ended, so the server's request counts can be checked right after
    // it.
    WebAuthenticationResult run(const std::string& path) {
        return WebAuthenticationBroker::authenticate(WebAuthenticationOptions::None, server.url(path),
                                                     server.url("/cb"));
    }
};

TEST_F(WebAuthenticationBrokerTest, FollowsRedirectsToTheCallbackAddressKeepingItsFragment) {
    server.answer("/start", redirect("/hop/one"));
    // Resolved against /hop/one, this becomes /hop/two?x=1; the parameter check below shows that
    // the query survives the hop.
    server.answer("/hop/one", redirect("two?x=1"));  // relative to the folder
    // The escaped %26 has to come back as it is: decoded, it would turn the token a&b into two
    // fragment parameters.
    server.answer("/hop/two", redirect(server.url("/cb") + "?q=1#access_token=a%26b&expires_in=60"));
    const WebAuthenticationResult result = run("/start");
    EXPECT_EQ(result.ResponseStatus, WebAuthenticationStatus::Success);
    EXPECT_EQ(result.ResponseData, server.url("/cb") + "?q=1#access_token=a%26b&expires_in=60");
    EXPECT_EQ(server.requestCount("/hop/two"), 1u);
    EXPECT_EQ(server.requests("/hop/two").at(0).param("x"), "1");
    EXPECT_EQ(server.requestCount("/cb"), 0u);  // the callback page itself is never fetched
}

TEST_F(WebAuthenticationBrokerTest, ErrorsPagesLoopsAndBadAddressesEndTheDialog) {
    server.answer("/error", ScriptedAnswer::withStatus(500, "boom"));
    server.answer("/page", ScriptedAnswer::text("<html>sign in</html>"));
    server.answer("/loop", redirect("/loop"));
    server.answer("/elsewhere", redirect("file:///etc/passwd"));
    // A redirect status without a Location header gives the dialog nowhere to go, so it ends like
    // an ordinary page.
    server.answer("/bare302", ScriptedAnswer::withStatus(302));
    ScriptedAnswer dropped = ScriptedAnswer::text("x");
    dropped.dropConnection = true;
    server.answer("/dropped", dropped);

    // The detail carries the HTTP status when the server answered with an error, and 0 otherwise.
    // /missing has no script, so the server's own 404 is what comes back. Pages that never reach
    // the callback count as UserCancel, since there is no user to carry on.
    const struct {
        const char* path;
        WebAuthenticationStatus status;
        uint32_t detail;
    } rows[] = {
        {"/error", WebAuthenticationStatus::ErrorHttp, 500}, {"/missing", WebAuthenticationStatus::ErrorHttp, 404},
        {"/page", WebAuthenticationStatus::UserCancel, 0},   {"/bare302", WebAuthenticationStatus::UserCancel, 0},
        {"/loop", WebAuthenticationStatus::ErrorHttp, 0},    {"/elsewhere", WebAuthenticationStatus::ErrorHttp, 0},
    };
    for (const auto& row : rows) {
        const WebAuthenticationResult result = run(row.path);
        EXPECT_EQ(result.ResponseStatus, row.status) << row.path;
        EXPECT_EQ(result.ResponseErrorDetail, row.detail) << row.path;
        EXPECT_EQ(result.ResponseData, "") << row.path;
    }
    // The first request is not a redirect, hence the extra one: a limit of 3 would give 4
    // requests.
    EXPECT_EQ(server.requestCount("/loop"), static_cast<size_t>(WebAuthenticationBroker::MaxRedirects) + 1);
    EXPECT_NE(run("/dropped").ResponseStatus, WebAuthenticationStatus::Success);

    const int port = server.port();
    server.stop();
    // Nothing listens on the port any more, so there is no HTTP status to report and the detail
    // stays 0. TearDown calls stop() again, which returns at once.
    const WebAuthenticationResult closed = WebAuthenticationBroker::authenticate(
        WebAuthenticationOptions::None, "http://127.0.0.1:" + std::to_string(port) + "/x", "http://127.0.0.1/cb");
    EXPECT_EQ(closed.ResponseStatus, WebAuthenticationStatus::ErrorHttp);
    EXPECT_EQ(closed.ResponseErrorDetail, 0u);
}

TEST_F(WebAuthenticationBrokerTest, AsyncDialogCompletesOnAnotherThread) {
    server.answer("/start", redirect(server.url("/cb") + "#post_id=1"));
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    WebAuthenticationResult seen;
    std::thread::id where;
    WebAuthenticationBroker::AuthenticateAsync(WebAuthenticationOptions::None, server.url("/start"), server.url("/cb"),
                                               [&](const WebAuthenticationResult& result) {
                                                   // The callback runs on another thread, so the result
                                                   // and the flag are written under the mutex that the
                                                   // waiting test holds when it reads them.
                                                   std::lock_guard<std::mutex> lock(mutex);
                                                   seen = result;
                                                   where = std::this_thread::get_id();
                                                   finished = true;
                                                   // Notifying under the lock keeps the condition
                                                   // variable alive for the whole call, because the
                                                   // test cannot leave its wait until the mutex is
                                                   // free.
                                                   done.notify_all();
                                               });
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate covers a callback that finished before the wait began, when the notification
    // has already gone by.
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return finished; }));
    EXPECT_EQ(seen.ResponseStatus, WebAuthenticationStatus::Success);
    EXPECT_EQ(seen.ResponseData, server.url("/cb") + "#post_id=1");
    EXPECT_NE(where, std::this_thread::get_id());
}

TEST(WebAuthenticationBrokerLocationTest, ResolvesAbsoluteRootedAndRelativeLocations) {
    const std::string base = "http://127.0.0.1:5/a/b/c?x=1#f";
    EXPECT_EQ(WebAuthenticationBroker::resolveLocation(base, "https://h/p#t=1"), "https://h/p#t=1");
    // A location starting with two slashes names a new host and takes only the scheme from the
    // base.
    EXPECT_EQ(WebAuthenticationBroker::resolveLocation(base, "//h2/p"), "http://h2/p");
    EXPECT_EQ(WebAuthenticationBroker::resolveLocation(base, "/r?y=2"), "http://127.0.0.1:5/r?y=2");
    // The last segment c is replaced, and the base's own query and fragment are dropped.
    EXPECT_EQ(WebAuthenticationBroker::resolveLocation(base, "d#z"), "http://127.0.0.1:5/a/b/d#z");
    // Resolving does not judge the scheme; the dialog itself turns this address down, as the
    // /elsewhere row above shows.
    EXPECT_EQ(WebAuthenticationBroker::resolveLocation(base, "file:///etc/passwd"), "file:///etc/passwd");
    // A colon before any slash reads as a scheme, so the text is taken as absolute. In the next
    // case the slash comes first, which makes it relative, and the dot segment is left in place.
    EXPECT_EQ(WebAuthenticationBroker::resolveLocation(base, "d:e/f"), "d:e/f");
    EXPECT_EQ(WebAuthenticationBroker::resolveLocation(base, "./d:e"), "http://127.0.0.1:5/a/b/./d:e");
}

}  // namespace
