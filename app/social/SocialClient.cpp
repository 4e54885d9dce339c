#include "SocialClient.h"

#include <dlfcn.h>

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
    // Found through the program's library path, next to the engine's and the quiz library's.
    void* handle = dlopen(kModule, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        cocos2d::log("SocialClient: cannot open %s (%s); logins and shares fail", kModule, why ? why : "unknown reason");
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

SocialClient* socialClient() {
    static SocialClient* const client = openModule();
    return client;
}

}  // namespace Social
}  // namespace QvApp
