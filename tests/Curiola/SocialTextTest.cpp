// The social session's texts: scopes text, the addresses the dialogs end at, expiry numbers and the
// host rule of the configured addresses.

#include <gtest/gtest.h>

#include <limits>
#include <list>
#include <memory>
#include <string>

#include "PlatformInterop.h"
#include "app/social/FacebookSettings.h"
#include "app/social/RedirectParameters.h"
#include "app/social/RequestPlatform.h"
#include "app/social/ScopesText.h"
#include "app/social/SessionPlatform.h"
#include "app/social/WebDialogPlatform.h"

using namespace QvApp::Social;

// Splitting is not the exact inverse of joining: empty names vanish, so ",email," comes back as
// the one name "email". Joining keeps the order of the list, so the same two names in the other
// order give a different text.
TEST(ScopesTextTest, JoinsWithoutSpacesAndSplitsSkippingEmptyNames) {
    EXPECT_EQ(joinScopes({"public_profile", "email"}), "public_profile,email");
    EXPECT_EQ(joinScopes({"email", "public_profile"}), "email,public_profile");
    EXPECT_EQ(joinScopes({"email"}), "email");
    EXPECT_EQ(joinScopes({}), "");

    // A text made only of commas must give the same empty list as an empty text, not a list of
    // empty names.
    const struct {
        std::string text;
        std::list<std::string> names;
    } rows[] = {
        {"public_profile,email", {"public_profile", "email"}},
        {"public_profile,,email", {"public_profile", "email"}},
        {",email,", {"email"}},
        {",,,", {}},
        {"", {}},
        {"user_friends", {"user_friends"}},
    };
    for (const auto& row : rows) EXPECT_EQ(splitScopes(row.text), row.names) << row.text;
}

// The text is cut at "&" and "=" before the values are decoded. In "a%26b%3Dc%2Bd%2Fe" the "%26"
// therefore does not end the token, and decoding afterwards gives "a&b=c+d/e". Decoding first
// would cut the token down to "a".
TEST(RedirectParametersTest, ReadsEachFragmentValueUpToTheNextAmpersand) {
    const std::string base = "https://h/connect/login_success.html";
    const struct {
        std::string url;
        std::string token;
        std::string expires;
    } rows[] = {
        {base + "#access_token=abc&expires_in=60", "abc", "60"},
        // A parameter after expires_in ends it.
        {base + "#access_token=abc&expires_in=5183999&state=x", "abc", "5183999"},
        // Order does not matter, and a query before the fragment is not the fragment.
        {base + "?code=q&access_token=wrong#expires_in=60&access_token=right", "right", "60"},
        // Values are percent-decoded: the token keeps its "&", "=", "+" and "/".
        {base + "#access_token=a%26b%3Dc%2Bd%2Fe&expires_in=60", "a&b=c+d/e", "60"},
        // A "%" without two hex digits stays.
        {base + "#access_token=50%25%zz&expires_in=1", "50%%zz", "1"},
        // No fragment: nothing, whatever the query says.
        {base + "?access_token=abc&expires_in=60", "", ""},
        {base + "#error=access_denied&error_reason=user_denied", "", ""},
        {base + "#access_token&expires_in=", "", ""},
        {"", "", ""},
    };
    for (const auto& row : rows) {
        const auto params = RedirectParameters::fragment(row.url);
        // A missing name and a name with an empty value both read as "" here, so the rows with ""
        // do not tell the two apart.
        auto value = [&](const char* name) {
            auto it = params.find(name);
            return it == params.end() ? std::string() : it->second;
        };
        EXPECT_EQ(value("access_token"), row.token) << row.url;
        EXPECT_EQ(value("expires_in"), row.expires) << row.url;
    }
}

// The name must match whole and stand as a parameter: "xpost_id" and a path segment "post_id" do
// not count, nor does "post_id=" with nothing after it.
TEST(RedirectParametersTest, PostIdCountsOnlyWithAValueInQueryOrFragment) {
    EXPECT_TRUE(RedirectParameters::carries("https://h/connect/login_success.html?post_id=12_34", "post_id"));
    EXPECT_TRUE(RedirectParameters::carries("https://h/connect/login_success.html#post_id=12_34", "post_id"));
    EXPECT_FALSE(RedirectParameters::carries("https://h/connect/login_success.html", "post_id"));
    EXPECT_FALSE(RedirectParameters::carries("https://h/connect/login_success.html?post_id=", "post_id"));
    EXPECT_FALSE(RedirectParameters::carries("https://h/connect/login_success.html#xpost_id=1", "post_id"));
    EXPECT_FALSE(RedirectParameters::carries("https://h/post_id/login_success.html", "post_id"));
}

// Reading is lenient at both ends: leading spaces and a sign are taken, and it stops at the first
// character that is no digit, so "60abc" gives 60. A number outside 32 bits gives no value instead
// of being clamped: 2147483647 is read, 2147483648 is not. Negative numbers come through as they
// are.
TEST(RedirectParametersTest, ExpiresInReadsA32BitNumberOfSeconds) {
    const struct {
        std::string text;
        std::optional<int32_t> seconds;
    } rows[] = {
        {"60", 60},
        {"5183999", 5183999},
        {"  +7", 7},
        {"-5", -5},
        {"60abc", 60},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(RedirectParameters::expiresInSeconds(row.text), row.seconds) << row.text;
}

// Unlike the reading of expires_in, the whole text must be the number: a space on either side, a
// leading "+" or an exponent gives no value.
TEST(RedirectParametersTest, StoredExpiryMustBeAWholeDecimal) {
    EXPECT_EQ(RedirectParameters::decimal64("1700000000000"), 1700000000000);
    EXPECT_EQ(RedirectParameters::decimal64("-1"), -1);
    EXPECT_EQ(RedirectParameters::decimal64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    // The minimum comes from numeric_limits because 9223372036854775808 does not fit a signed
    // 64-bit integer before the minus is applied.
    EXPECT_EQ(RedirectParameters::decimal64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    for (const char* bad : {"", "-", "12 ", " 12", "+12", "1e3", "9223372036854775808", "99999999999999999999"})
        EXPECT_EQ(RedirectParameters::decimal64(bad), std::nullopt) << bad;
}

// Plain http passes only for localhost, [::1] and addresses starting with 127, not just 127.0.0.1.
// The scheme is compared without regard to case.
TEST(FacebookSettingsTest, HostsMustBeHttpsOrHttpToALoopbackAddress) {
    for (const char* allowed : {"https://www.facebook.com", "https://graph.facebook.com/", "http://127.0.0.1:8080",
                                "http://127.5.6.7/", "http://localhost:1/", "http://[::1]:99/", "HTTPS://Example.org"})
        EXPECT_TRUE(FacebookSettings::isAllowedAddress(allowed)) << allowed;
    // The host is judged as a whole: "127.0.0.1.evil.com" merely begins like a loopback address
    // and is refused. An empty host, a space in the host and a user name before "@" are refused
    // even with https.
    for (const char* refused : {"http://www.facebook.com", "http://10.0.0.1/", "http://128.0.0.1/", "ftp://127.0.0.1/",
                                "file:///etc/passwd", "https://", "https://user:pw@host/", "http://127.0.0.1.evil.com/",
                                "https://host /", "", "//127.0.0.1/", "javascript:alert(1)"})
        EXPECT_FALSE(FacebookSettings::isAllowedAddress(refused)) << refused;
}

TEST(RequestPlatformTest, GraphAddressIsRootPathAndTheEncodedToken) {
    // Root and path are joined with no separator added, so the root has to bring its own trailing
    // "/".
    EXPECT_EQ(RequestPlatform::requestUrl("https://g/", "me", "T0k"), "https://g/me?access_token=T0k");
    // The path is sent as given: a leading "/" doubles the root's.
    EXPECT_EQ(RequestPlatform::requestUrl("https://g/", "/me", "T0k"), "https://g//me?access_token=T0k");
    // Left unencoded, the "&" would end the token and start another parameter. A space becomes
    // "%20" and a plus "%2B", so the two stay distinct.
    EXPECT_EQ(RequestPlatform::requestUrl("https://g/", "me", "a&b=c+d e/%"),
              "https://g/me?access_token=a%26b%3Dc%2Bd%20e%2F%25");
    // An empty root gives an empty address, not a relative one that still carries the token.
    EXPECT_EQ(RequestPlatform::requestUrl("", "me", "T0k"), "");
}

// The factory hands out raw base pointers that the caller owns, hence the unique_ptr around each.
// The casts give null both for a null pointer and for an object of another class, so either one
// fails the test.
TEST(SocialPlatformObjectsTest, PlatformInteropMakesTheSocialObjects) {
    auto* interop = QvApp::Common::PlatformInterop::getInstance();
    std::unique_ptr<SessionPlatformBase> session(interop->createSessionPlatform());
    std::unique_ptr<RequestPlatformBase> request(interop->createRequestPlatform());
    std::unique_ptr<WebDialogPlatformBase> dialog(interop->createWebDialogPlatform());
    EXPECT_NE(dynamic_cast<SessionPlatform*>(session.get()), nullptr);
    EXPECT_NE(dynamic_cast<RequestPlatform*>(request.get()), nullptr);
    EXPECT_NE(dynamic_cast<WebDialogPlatform*>(dialog.get()), nullptr);
}
