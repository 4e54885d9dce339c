// The program's social client comes from its module, opened on the first social operation. This
// test program is linked as the program is (its services whole and exported, no client linked in),
// so the module must open here exactly as it does in the program: every symbol it takes from the
// program has to be there.
#include <link.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ApplicationData.h"
#include "social/SocialClient.h"
#include "social/UserConnectControls.h"

namespace {

bool mapped(const char* name) {
    std::pair<const char*, bool> search{name, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<std::pair<const char*, bool>*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->first)) s->second = true;
            return 0;
        },
        &search);
    return search.second;
}

// The libraries the program opens when first needed are not brought in by any library it links.
TEST(SocialModuleTest, TheProgramStartsWithoutItsNetworkLibraries) {
    for (const char* name : {"libcurl", "libcpprest", "libssl", "libcrypto", "libcuriola_social"})
        EXPECT_FALSE(mapped(name)) << name << " is mapped at start";
}

TEST(SocialModuleTest, OpensOnFirstUseAndBindsToTheProgram) {
    ASSERT_FALSE(mapped("libcuriola_social"));

    // The token cache lives in the program's local settings, here a folder of this test's own.
    const auto folder = std::filesystem::temp_directory_path() / ("curiola-social-module-" + std::to_string(getpid()));
    Platform::Storage::ApplicationData::setLocalSettingsFolder(folder.string());
    Platform::Storage::ApplicationData::createContainer("SessionInfoCache")
        ->insert("facebook:access_token" + std::string("public_profile"), "token-from-the-program");

    QvApp::Social::SocialClient* client = QvApp::Social::socialClient();
    ASSERT_NE(client, nullptr) << "the module did not open (see the log line above)";
    EXPECT_TRUE(mapped("libcuriola_social"));
    EXPECT_TRUE(mapped("libcpprest"));
    EXPECT_EQ(QvApp::Social::socialClient(), client);

    // No app id or web host in the test configuration: nothing can be sent. The module reads the
    // cache the program wrote, through the program's one copy of its storage.
    EXPECT_FALSE(client->isConfigured());
    EXPECT_EQ(client->graphRoot(), "");
    EXPECT_EQ(client->readCachedAccessToken("public_profile"), "token-from-the-program");
    EXPECT_EQ(cocos2d::UserConnectControls::getInstance()->getCachedAccessToken("public_profile"),
              "token-from-the-program");
    std::filesystem::remove_all(folder);
}

// The program finds its module by its own folder in each layout it runs from: a build tree and an
// install (bin/ beside lib/), or one folder holding both; a library on the search path only is not
// taken, as a sanitizer's dlopen never reads the program's search path.
TEST(SocialModuleTest, FindsItsModuleBesideTheProgram) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("curiola-module-layout-" + std::to_string(getpid()));
    auto place = [&](const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "module";
    };
    struct Layout {
        const char* name;
        const char* module;  // relative to the layout's folder; "" for none
        const char* program;
        const char* expected;  // "" for not found
    };
    const Layout layouts[] = {
        {"build tree", "lib/libcuriola_social.so", "bin", "lib/libcuriola_social.so"},
        {"install", "usr/lib/libcuriola_social.so", "usr/bin", "usr/lib/libcuriola_social.so"},
        {"one folder", "app/libcuriola_social.so", "app", "app/libcuriola_social.so"},
        {"elsewhere only", "other/lib/libcuriola_social.so", "bin", ""},
        {"a folder of that name", "lib/libcuriola_social.so/keep", "bin", ""},
    };
    for (const Layout& layout : layouts) {
        const fs::path folder = root / layout.name;
        place(folder / layout.module);
        fs::create_directories(folder / layout.program);
        const std::string expected =
            *layout.expected ? (folder / layout.expected).lexically_normal().string() : std::string();
        EXPECT_EQ(QvApp::Social::socialModulePath((folder / layout.program).string()), expected) << layout.name;
    }
    EXPECT_EQ(QvApp::Social::socialModulePath(""), "");
    fs::remove_all(root);
}

}  // namespace
