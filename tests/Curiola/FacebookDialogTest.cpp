// The Facebook client against the loopback server playing the login and share dialogs and the
// Graph API: what the dialogs are asked, what a login keeps, what a refused or broken login leaves,
// what counts as a share, and the profile request with its encoded token.

#include <gtest/gtest.h>

#include "LoopbackFixture.h"
#include "SocialTestSupport.h"
#include "app/social/FacebookClient.h"
#include "app/social/RedirectParameters.h"

using curiola::test::ScriptedAnswer;
using QvApp::Social::FacebookClient;
using QvApp::Social::FacebookSettings;
using QvApp::Social::RedirectParameters;

namespace {

// Every client built here is given this secret. It is distinctive enough that a plain substring
// search of requests and log lines shows whether it leaked.
constexpr const char* kSecret = "APP-SECRET-XYZ";
// A token with characters that must be encoded wherever it travels in an address.
const std::string kToken = "EAAB+tok/en&x=1%;";

// Pairs the loopback server with a scratch object that supplies the clock and the captured log.
// The current access token is static in FacebookClient, so it outlives each client and has to be
// cleared around every test.
class FacebookDialogTest : public curiola::test::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        // A skip raised in the base SetUp does not stop this derived one, so the check returns
        // before going on with a fixture that may not be ready.
        if (IsSkipped()) return;
        FacebookClient::setCurrentAccessToken("");
    }
    void TearDown() override {
        FacebookClient::setCurrentAccessToken("");
        LoopbackFixture::TearDown();
    }
    // The order is app id, secret, web host, Graph root. The Graph root keeps its trailing "/", as
    // a root without one is refused.
    FacebookSettings settings() { return {"app-123", kSecret, server.baseUrl(), server.url("/")}; }

    std::string successPage() { return server.url("/connect/login_success.html"); }
    ScriptedAnswer redirectTo(const std::string& location) {
        ScriptedAnswer a = ScriptedAnswer::withStatus(302);
        a.headers.push_back({"Location", location});
        return a;
    }
    // The dialog grants the token: a query before the fragment, a parameter after expires_in.
    ScriptedAnswer granted(const std::string& token, const std::string& expiresIn) {
        // Encoding matters because the token itself holds "&" and "=": sent raw, it would be split
        // after "EAAB+tok/en". The trailing state parameter checks that reading expires_in stops
        // at the next "&".
        return redirectTo(successPage() + "?code=ignored#access_token=" + RedirectParameters::percentEncode(token) +
                          "&expires_in=" + expiresIn + "&state=after");
    }
    // The secret may appear in no request target, header value or log line. The token is checked
    // in the log only, both raw and encoded, because the profile request has to carry it in its
    // address.
    void expectNoSecretAnywhere() {
        for (const auto& request : server.requests()) {
            EXPECT_EQ(request.target.find(kSecret), std::string::npos) << request.target;
            for (const auto& [name, value] : request.headers) EXPECT_EQ(value.find(kSecret), std::string::npos);
        }
        EXPECT_FALSE(scratch.logged(kSecret));
        EXPECT_FALSE(scratch.logged(kToken));
        EXPECT_FALSE(scratch.logged(RedirectParameters::percentEncode(kToken)));
    }

    curiola::test::SocialScratch scratch;
};

TEST_F(FacebookDialogTest, LoginAsksForScopeAndKeepsTheTokenUntilItExpires) {
    // Lifetimes are in seconds: a minute, and one second short of 60 days.
    for (const char* expiresIn : {"60", "5183999"}) {
        SCOPED_TRACE(expiresIn);
        // Starts the request counts again at zero, so the exact counts below hold in each round.
        server.reset();
        server.answer("/dialog/oauth", granted(kToken, expiresIn));
        FacebookClient client(settings());
        ASSERT_TRUE(client.login("public_profile,email").get());

        ASSERT_EQ(server.requestCount("/dialog/oauth"), 1u);
        const auto dialog = server.requests("/dialog/oauth").at(0);
        EXPECT_EQ(dialog.param("client_id"), "app-123");
        EXPECT_EQ(dialog.param("redirect_uri"), successPage());
        EXPECT_EQ(dialog.param("display"), "popup");
        EXPECT_EQ(dialog.param("scope"), "public_profile,email");
        EXPECT_EQ(dialog.param("response_type"), "token");
        EXPECT_FALSE(dialog.hasParam("scopes"));
        // The client reads the token from the Location header and does not fetch the page it
        // points to.
        EXPECT_EQ(server.requestCount("/connect/login_success.html"), 0u);

        // The answer gives seconds and the store keeps an absolute time in milliseconds: from
        // 1700000000000, a lifetime of 5183999 gives 1705183999000.
        const int64_t expiry = scratch.nowMs + std::stoll(expiresIn) * 1000;
        EXPECT_EQ(client.readCachedAccessToken("public_profile,email"), kToken);
        EXPECT_EQ(client.readCachedExpiry("public_profile,email"), std::to_string(expiry));
        EXPECT_EQ(FacebookClient::currentAccessToken(), kToken);
        EXPECT_TRUE(client.signedIn());

        // A second boot: a new client finds the token and shows no dialog, until it expires.
        FacebookClient next(settings());
        // Emptying the static token first proves that the login below restores it from the store,
        // not that it was left over from the first client.
        FacebookClient::setCurrentAccessToken("");
        EXPECT_TRUE(next.login("public_profile,email").get());
        EXPECT_EQ(FacebookClient::currentAccessToken(), kToken);
        EXPECT_EQ(server.requestCount("/dialog/oauth"), 1u);
        // The clock stands exactly on the expiry, which already counts as expired, so a second
        // dialog is shown.
        scratch.nowMs = expiry;
        EXPECT_TRUE(next.login("public_profile,email").get());
        EXPECT_EQ(server.requestCount("/dialog/oauth"), 2u);
        scratch.nowMs = 1700000000000;

        // A logout brings the dialog back; another order of the names is another entry.
        next.clearSessionInfo("public_profile,email");
        // Entries are keyed by the scope text as written, so the swapped order finds nothing and
        // asks again (3). The original order was cleared above and asks too (4).
        EXPECT_TRUE(next.login("email,public_profile").get());
        EXPECT_EQ(server.requestCount("/dialog/oauth"), 3u);
        EXPECT_TRUE(next.login("public_profile,email").get());
        EXPECT_EQ(server.requestCount("/dialog/oauth"), 4u);
        // Both entries must go, or the next round's first login would be answered from the store
        // and its dialog count would be 0.
        next.clearSessionInfo("public_profile,email");
        next.clearSessionInfo("email,public_profile");
    }
    expectNoSecretAnywhere();
}

TEST_F(FacebookDialogTest, FailedLoginsStoreNothingAndClearTheCurrentToken) {
    // Each row spoils the login in one way. 4294967296 is 2 to the power 32, one more than an
    // unsigned 32-bit number can hold, and the last row has valid values but in the query, where
    // only the fragment counts.
    const struct {
        const char* what;
        ScriptedAnswer answer;
    } rows[] = {
        {"refused", redirectTo(successPage() + "?error=access_denied#error=access_denied&error_reason=user_denied")},
        {"server error", ScriptedAnswer::withStatus(500, "oops")},
        {"never redirects", ScriptedAnswer::text("<html><form>Log in</form></html>")},
        {"no expiry", redirectTo(successPage() + "#access_token=abc")},
        {"expiry not a number", redirectTo(successPage() + "#access_token=abc&expires_in=soon")},
        {"expiry beyond 32 bits", redirectTo(successPage() + "#access_token=abc&expires_in=4294967296")},
        {"token only in the query", redirectTo(successPage() + "?access_token=abc&expires_in=60")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        server.reset();
        server.answer("/dialog/oauth", row.answer);
        // A non-empty token is planted so that the empty one expected below shows the failed login
        // cleared it.
        FacebookClient::setCurrentAccessToken("stale-token");
        FacebookClient client(settings());
        EXPECT_FALSE(client.login("email").get());
        // Exactly one request: a failed dialog is not tried again, not even after a 500.
        EXPECT_EQ(server.requestCount("/dialog/oauth"), 1u);
        EXPECT_EQ(client.readCachedAccessToken("email"), "");
        EXPECT_EQ(client.readCachedExpiry("email"), "");
        EXPECT_EQ(FacebookClient::currentAccessToken(), "");
        EXPECT_FALSE(client.signedIn());
    }
}

TEST_F(FacebookDialogTest, ShareCountsOnlyWhenTheDialogEndsWithAPostId) {
    const std::string link = "https://example.org/page?a=1&b=x=y";
    // Only a post_id in the redirect makes a share; reaching the success page without one is a
    // dialog closed unposted.
    const struct {
        const char* what;
        ScriptedAnswer answer;
        bool shared;
    } rows[] = {
        {"posted", redirectTo(successPage() + "?post_id=10_20#_=_"), true},
        {"closed without posting", redirectTo(successPage() + "#_=_"), false},
        {"window left open", ScriptedAnswer::text("<html>share</html>"), false},
        {"server error", ScriptedAnswer::withStatus(500), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        server.reset();
        server.answer("/dialog/share", row.answer);
        FacebookClient client(settings());
        // The app id passed here differs from the "app-123" in the settings, so the app_id check
        // below shows that the argument is the one sent.
        EXPECT_EQ(client.openShareDialog("app-9", link).get(), row.shared);
        ASSERT_EQ(server.requestCount("/dialog/share"), 1u);
        const auto dialog = server.requests("/dialog/share").at(0);
        EXPECT_EQ(dialog.param("app_id"), "app-9");
        EXPECT_EQ(dialog.param("redirect_uri"), successPage());
        EXPECT_EQ(dialog.param("href"), link);  // one value: its "&" and "=" went encoded
        // Looks at the raw query, where an unencoded link would have leaked "&b=" as a parameter
        // of its own.
        EXPECT_EQ(dialog.query.find("&b="), std::string::npos);
        EXPECT_EQ(dialog.param("display"), "popup");
        EXPECT_EQ(dialog.param("response_type"), "post_id");
    }
    expectNoSecretAnywhere();
}

TEST_F(FacebookDialogTest, ProfileRequestSendsTheEncodedTokenAndKeepsATextEmail) {
    // One client serves all rows, so their order matters: the first stores an address, the next
    // six must leave it alone, and the last replaces it.
    FacebookClient client(settings());
    FacebookClient::setCurrentAccessToken(kToken);
    // The body holds a valid address on purpose: if the client took it despite the dropped
    // connection, the row would fail.
    ScriptedAnswer dropped = ScriptedAnswer::json("{\"email\":\"dropped@example.org\"}");
    dropped.dropConnection = true;
    const struct {
        const char* what;
        ScriptedAnswer answer;
        std::string email;
    } rows[] = {
        {"email", ScriptedAnswer::json("{\"id\":\"7\",\"email\":\"kid.parent@example.org\"}"),
         "kid.parent@example.org"},
        {"no email", ScriptedAnswer::json("{\"id\":\"7\"}"), "kid.parent@example.org"},
        {"null email", ScriptedAnswer::json("{\"id\":\"7\",\"email\":null}"), "kid.parent@example.org"},
        {"number email", ScriptedAnswer::json("{\"email\":12}"), "kid.parent@example.org"},
        {"not JSON", ScriptedAnswer::text("<html>nope</html>"), "kid.parent@example.org"},
        {"array", ScriptedAnswer::json("[1]"), "kid.parent@example.org"},
        {"dropped", dropped, "kid.parent@example.org"},
        {"second email", ScriptedAnswer::json("{\"email\":\"other@example.org\"}"), "other@example.org"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        server.reset();
        server.answer("/me", row.answer);
        client.fetchProfile().wait();
        EXPECT_EQ(client.userEmail(), row.email);
        // At least one, since the number of attempts is not fixed here; the first request is the
        // one examined.
        ASSERT_GE(server.requestCount("/me"), 1u);
        const auto request = server.requests("/me").at(0);
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.param("access_token"), kToken);
        // The decoded parameter above could hide a wrong spelling, so the raw query is compared as
        // well.
        EXPECT_EQ(request.query, "access_token=" + RedirectParameters::percentEncode(kToken));
        EXPECT_EQ(request.header("Accept"), "application/json");
    }

    // An error answer's JSON body is the value of the request.
    server.reset();
    // The lambda is called on the spot to build an answer with both a JSON body and status 400.
    server.answer("/me", [] {
        ScriptedAnswer a = ScriptedAnswer::json(R"({"error":{"message":"bad","type":"OAuthException","code":190}})");
        a.status = 400;
        return a;
    }());
    // A 400 does not throw; the caller gets the parsed body and has to look for "error" itself.
    const web::json::value error = client.get("/me").get();
    EXPECT_EQ(error.at("error").at("type").as_string(), "OAuthException");
    expectNoSecretAnywhere();
}

TEST_F(FacebookDialogTest, HostsThatBreakTheRuleAreRefusedAndNothingIsSent) {
    // Both hosts are refused, which leaves the client unconfigured and its Graph root empty.
    FacebookClient client({"app-123", kSecret, "http://www.example.com", "http://graph.example.com/"});
    EXPECT_FALSE(client.isConfigured());
    EXPECT_EQ(client.graphRoot(), "");
    EXPECT_TRUE(scratch.logged("Graph root is refused"));
    EXPECT_TRUE(scratch.logged("web host is refused"));
    EXPECT_FALSE(client.login("email").get());
    EXPECT_FALSE(client.openShareDialog("app-123", "https://example.org").get());
    // Login and share report a refusal as false, while get has no such value to return and throws.
    EXPECT_THROW(client.get("/me").get(), std::exception);

    client.configure({"app-123", kSecret, server.baseUrl(), server.url("/v2")});  // no trailing "/"
    // A refused Graph root empties graphRoot but leaves isConfigured true; an empty app id, tried
    // next, turns it false.
    EXPECT_TRUE(client.isConfigured());
    EXPECT_EQ(client.graphRoot(), "");
    client.configure({"", kSecret, server.baseUrl(), server.url("/")});
    EXPECT_FALSE(client.isConfigured());
    // Counts requests to every path, so it covers all the calls above.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(scratch.logged(kSecret));
}

}  // namespace
