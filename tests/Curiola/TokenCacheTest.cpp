// The login's token cache: keys and expiries per scopes text, the expiry rule, logout, owner-only
// files written whole, and a damaged file that reads as no token.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "SocialTestSupport.h"
#include "app/social/FacebookClient.h"

using QvApp::Social::FacebookClient;
using QvApp::Social::FacebookSettings;

namespace {

// The current access token is static and outlives a client, so it is emptied before and after each
// test to keep one test's login out of the next. The scratch object is declared before the client,
// so it exists first and goes last. Its nowMs is the clock that the client's expiry checks follow.
class TokenCacheTest : public ::testing::Test {
protected:
    void SetUp() override { FacebookClient::setCurrentAccessToken(""); }
    void TearDown() override { FacebookClient::setCurrentAccessToken(""); }

    curiola::test::SocialScratch scratch;
    FacebookClient client{FacebookSettings{"app-1", "", "https://www.example.com", "https://graph.example.com/"}};
};

// The permission bits alone, without the file type. A path that cannot be read gives 0, which
// matches none of the expected modes, so a missing file fails the check.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

TEST_F(TokenCacheTest, KeysAreThePrefixesFollowedByTheScopesText) {
    EXPECT_EQ(FacebookClient::accessTokenKey("public_profile,email"), "facebook:access_tokenpublic_profile,email");
    // This prefix ends in a colon while the token's does not. Stored entries are found by these
    // exact texts, so a change to either would lose the logins already cached.
    EXPECT_EQ(FacebookClient::expiryKey("public_profile,email"),
              "facebook:access_token_expires_in:public_profile,email");
}

TEST_F(TokenCacheTest, ExpiryIsNowPlusSecondsAndEqualToNowNeedsALogin) {
    // Expiries are stored in milliseconds while the login reports seconds: "60" becomes t + 60000.
    // The last row is the largest signed 32-bit value, and multiplying it by 1000 needs 64 bits.
    const int64_t t = scratch.nowMs;
    const struct {
        const char* expiresIn;
        int64_t expiry;
    } rows[] = {
        {"60", t + 60000},
        {"5183999", t + 5183999000LL},
        {"5184000", t + 5184000000LL},  // sixty days: beyond 32 bits, no wrap
        {"2147483647", t + 2147483647000LL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expiresIn);
        ASSERT_TRUE(client.saveSessionInfo("email", "tok", row.expiresIn));
        EXPECT_EQ(client.readCachedExpiry("email"), std::to_string(row.expiry));
        EXPECT_EQ(client.readCachedAccessToken("email"), "tok");

        // One millisecond before the expiry the token still counts, and at the expiry itself it
        // does not.
        scratch.nowMs = row.expiry - 1;
        EXPECT_FALSE(client.isLoginRequired("email"));
        scratch.nowMs = row.expiry;
        EXPECT_TRUE(client.isLoginRequired("email"));
        // The clock goes back so that the next row's expiry is again counted from t.
        scratch.nowMs = t;
    }
}

TEST_F(TokenCacheTest, ABadExpiresInStoresNothing) {
    // Empty text, letters, a lone sign, and 2147483648, which is one more than the largest value
    // accepted above.
    for (const char* bad : {"", "abc", "2147483648", "-"}) {
        EXPECT_FALSE(client.saveSessionInfo("email", "tok", bad)) << bad;
        EXPECT_EQ(client.readCachedAccessToken("email"), "") << bad;
    }
    // A refused save does not even create the cache file.
    EXPECT_FALSE(std::filesystem::exists(scratch.cacheFile()));
}

TEST_F(TokenCacheTest, CurrentTokenIsSetOnlyFromAValidEntry) {
    FacebookClient::setCurrentAccessToken("earlier");
    ASSERT_TRUE(client.saveSessionInfo("email", "expired-token", "10"));
    // Ten seconds are 10000 ms, so the clock now stands exactly at the expiry.
    scratch.nowMs = scratch.nowMs + 10000;
    EXPECT_TRUE(client.isLoginRequired("email"));
    // isLoginRequired also sets the current token, but only when it finds a valid entry. An
    // expired one leaves the earlier token in place.
    EXPECT_EQ(FacebookClient::currentAccessToken(), "earlier");

    ASSERT_TRUE(client.saveSessionInfo("email", "fresh-token", "10"));
    EXPECT_FALSE(client.isLoginRequired("email"));
    EXPECT_EQ(FacebookClient::currentAccessToken(), "fresh-token");
}

TEST_F(TokenCacheTest, LogoutEmptiesBothEntriesAndTheOtherOrderIsCachedApart) {
    ASSERT_TRUE(client.saveSessionInfo("public_profile,email", "one", "3600"));
    ASSERT_TRUE(client.saveSessionInfo("email,public_profile", "two", "7200"));
    EXPECT_EQ(client.readCachedAccessToken("public_profile,email"), "one");
    EXPECT_EQ(client.readCachedAccessToken("email,public_profile"), "two");

    EXPECT_TRUE(client.clearSessionInfo("public_profile,email"));
    auto container = Platform::Storage::ApplicationData::createContainer("SessionInfoCache");
    // Logout keeps both keys and empties their values, so a login is required because of the empty
    // entry and not because a key is gone. The scopes text is not sorted, so the same scopes in
    // another order stay logged in.
    EXPECT_TRUE(container->hasKey(FacebookClient::accessTokenKey("public_profile,email")));
    EXPECT_TRUE(container->hasKey(FacebookClient::expiryKey("public_profile,email")));
    EXPECT_EQ(client.readCachedAccessToken("public_profile,email"), "");
    EXPECT_EQ(client.readCachedExpiry("public_profile,email"), "");
    EXPECT_TRUE(client.isLoginRequired("public_profile,email"));
    EXPECT_FALSE(client.isLoginRequired("email,public_profile"));
    EXPECT_EQ(client.readCachedAccessToken("email,public_profile"), "two");
}

TEST_F(TokenCacheTest, FilesAreOwnerOnlyWrittenWholeAndNeverLogged) {
    // With no umask the modes checked below come from the program's own calls and not from the
    // mask of whoever runs the test.
    const mode_t old = umask(0);
    ASSERT_TRUE(client.saveSessionInfo("email", "SECRET-TOKEN-1", "60"));
    umask(old);
    EXPECT_EQ(modeOf(scratch.folder), 0700u);
    EXPECT_EQ(modeOf(scratch.cacheFile()), 0600u);

    // A folder left open by someone else is closed again on the next use.
    chmod(scratch.folder.c_str(), 0755);
    ASSERT_TRUE(client.saveSessionInfo("email", "SECRET-TOKEN-2", "60"));
    EXPECT_EQ(modeOf(scratch.folder), 0700u);
    EXPECT_EQ(modeOf(scratch.cacheFile()), 0600u);

    // Every write goes through a temporary file that is renamed: none is left behind.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.folder)) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "SessionInfoCache.json");
    }
    EXPECT_EQ(files, 1u);
    // The common start of both tokens, so one search covers both saves.
    EXPECT_FALSE(scratch.logged("SECRET-TOKEN"));
}

TEST_F(TokenCacheTest, ADamagedFileReadsAsNoTokenWithOneLineWithoutIt) {
    ASSERT_TRUE(client.saveSessionInfo("email", "SECRET-TOKEN", "60"));
    // An object cut off before its closing brace that still holds the token, valid JSON of the
    // wrong kind, and three zero bytes. The last needs its length given, since a string made from
    // a literal alone would stop at the first zero and be empty.
    for (const std::string& damaged : {std::string("{\"facebook:access_tokenemail\":\"SECRET-TOKEN\""),
                                       std::string("[1,2]"), std::string("\0\0\0", 3)}) {
        {
            // The inner block closes the stream, so the damaged text is on disk before the client
            // reads the file.
            std::ofstream out(scratch.cacheFile(), std::ios::binary | std::ios::trunc);
            out << damaged;
        }
        const size_t before = scratch.logLines().size();
        EXPECT_TRUE(client.isLoginRequired("email"));
        EXPECT_EQ(client.readCachedAccessToken("email"), "");
        EXPECT_GE(scratch.logLines().size(), before + 1);
    }
    EXPECT_FALSE(scratch.logged("SECRET-TOKEN"));
    // The next login writes a sound file again.
    ASSERT_TRUE(client.saveSessionInfo("email", "new", "60"));
    EXPECT_FALSE(client.isLoginRequired("email"));
}

}  // namespace
