#include "SocialClient.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "base/Log.h"

// Defined when the client is linked into this program (the tests); otherwise it comes from the
// module.
extern "C" QvApp::Social::SocialClient* curiola_social_client() __attribute__((weak));

namespace QvApp {
namespace Social {

namespace {

constexpr const char* kModule = "libcuriola_social.so";

SocialClient* openModule() {
    if (curiola_social_client) return curiola_social_client();
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string folder = ec ? std::string() : program.parent_path().string();
    const std::string path = socialModulePath(folder);
    if (path.empty()) {
        cocos2d::log("SocialClient: no %s in %s/../lib or %s; logins and shares fail", kModule, folder.c_str(),
                     folder.c_str());
        return nullptr;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        cocos2d::log("SocialClient: cannot open %s (%s); logins and shares fail", path.c_str(),
                     why ? why : "unknown reason");
        return nullptr;
    }
    using Entry = SocialClient* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "curiola_social_client"));
    if (!entry) {
        cocos2d::log("SocialClient: %s has no curiola_social_client; logins and shares fail", kModule);
        dlclose(handle);
        return nullptr;
    }
    return entry();
}

}  // namespace

std::string socialModulePath(const std::string& programFolder) {
    if (programFolder.empty()) return {};
    namespace fs = std::filesystem;
    // A build tree and an install keep the program in bin/ and the libraries in lib/ beside it; a
    // folder holding both is taken too.
    const fs::path folder(programFolder);
    for (const fs::path& candidate : {folder / ".." / "lib" / kModule, folder / kModule}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    }
    return {};
}

SocialClient* socialClient() {
    static SocialClient* const client = openModule();
    return client;
}

}  // namespace Social
}  // namespace QvApp
