/*
 * Checks the per-folder token, MD5 digests, URI and HTML escaping, and region lookup. The token
 * test works in a temporary folder named after the process id, so parallel runs don't share files,
 * and clears it before and after. The region test steers the fallback by setting locale variables.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "DeviceIdentity.h"

using Platform::DeviceIdentity;

TEST(DeviceIdentity, PackageTokenIsMadeOnceAndKeptForTheOwnerOnly) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("curiola-token-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string first = DeviceIdentity::packageToken(folder.string());
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(DeviceIdentity::packageToken(folder.string()), first);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "package_token").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving only the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string hashed = DeviceIdentity::md5Hex(first);
    EXPECT_TRUE(std::regex_match(hashed, std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(DeviceIdentity::md5Hex(DeviceIdentity::packageToken(folder.string())), hashed);
    // With its parent folder absent, the token comes back empty.
    EXPECT_EQ(DeviceIdentity::packageToken((folder / "missing" / "deeper").string()), "");
    fs::remove_all(folder);
}

TEST(DeviceIdentity, DigestsEscapesAndRegion) {
    EXPECT_EQ(DeviceIdentity::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(DeviceIdentity::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Platform::escapeUriComponent("a b/c?d=é&*~"), "a%20b%2Fc%3Fd%3D%C3%A9%26*~");
    EXPECT_EQ(Platform::escapeHtml("<a href=\"x\">'&'</a>"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
    EXPECT_EQ(DeviceIdentity::homeRegion("gb"), "GB");
    setenv("LC_ALL", "fr_CA.UTF-8", 1);
    EXPECT_EQ(DeviceIdentity::homeRegion(""), "CA");
    // Three letters are not accepted as a region, so the answer falls back to the locale:
    // fr_CA.UTF-8 gives CA.
    EXPECT_EQ(DeviceIdentity::homeRegion("GBR"), "CA");
    setenv("LC_ALL", "C", 1);
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(DeviceIdentity::homeRegion(""), "");
    unsetenv("LC_ALL");
}
