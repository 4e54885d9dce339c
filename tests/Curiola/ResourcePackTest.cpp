// Where the program and the headless harness look for the resource pack: one search, one order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "ResourcePack.h"

namespace {

namespace fs = std::filesystem;

// Sets (or clears) an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

struct Case {
    const char* what;
    std::string given;
    std::optional<std::string> env;
    std::optional<std::string> binaryDir;
    std::string expected;
};

TEST(ResourcePack, SearchOrder) {
    const fs::path root = fs::temp_directory_path() / ("curiola-pack-" + std::to_string(getpid()));
    fs::create_directories(root / "build" / "Resources");
    const std::string built = (root / "build" / "Resources").string();
    const Case cases[] = {
        {"the folder given comes before everything", "/given/pack", std::string("/env/pack"), root.string() + "/build", "/given/pack"},
        {"the environment comes before the build tree", "", std::string("/env/pack"), root.string() + "/build", "/env/pack"},
        {"an empty environment value is no choice", "", std::string(""), root.string() + "/build", built},
        {"the build tree's pack", "", std::nullopt, root.string() + "/build", built},
    };
    for (const Case& c : cases) {
        ScopedEnv env("CURIOLA_RESOURCES", c.env);
        ScopedEnv bin("CURIOLA_BINARY_DIR", c.binaryDir);
        EXPECT_EQ(QvApp::findResources(c.given), c.expected) << c.what;
    }
    // Without a hint the pack beside the test program (the build tree's) is found.
    {
        ScopedEnv env("CURIOLA_RESOURCES", std::nullopt);
        ScopedEnv bin("CURIOLA_BINARY_DIR", root.string() + "/missing");
        const std::string found = QvApp::findResources();
        std::error_code ec;
        const fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
        EXPECT_EQ(found, fs::weakly_canonical(exeDir / ".." / "Resources", ec).string());
    }
    fs::remove_all(root);
}

}  // namespace
