/*
 * Opens libcurl at run time and gives callers one shared table of its functions. The first call to
 * curlLibrary() does the work, and its result, null included, is kept until the process ends.
 */
#include "network/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>

#include "base/Log.h"

namespace cocos2d {
namespace network {

namespace {

constexpr const char* kSoname = "libcurl.so.4";

std::atomic<bool> s_opened{false};

template <typename Function>
bool bind(void* handle, const char* name, Function*& out) {
    // The pointer type comes from the destination and dlsym() cannot check it, so name and field
    // must match.
    out = reinterpret_cast<Function*>(dlsym(handle, name));
    if (!out) log("CurlLibrary: %s has no %s", kSoname, name);
    return out != nullptr;
}

const CurlLibrary* open() {
    // RTLD_NOW makes unresolved symbols fail here rather than in a later call.
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        log("CurlLibrary: cannot open %s (%s); web requests fail", kSoname, why ? why : "unknown reason");
        return nullptr;
    }
    static CurlLibrary library;
    CURLcode (*globalInit)(long) = nullptr;
    // The single & runs each bind() even after a failure, so the log names all the missing
    // functions.
    const bool bound = bind(handle, "curl_global_init", globalInit) & bind(handle, "curl_easy_init", library.easyInit) &
                       bind(handle, "curl_easy_setopt", library.easySetopt) &
                       bind(handle, "curl_easy_perform", library.easyPerform) &
                       bind(handle, "curl_easy_getinfo", library.easyGetinfo) &
                       bind(handle, "curl_easy_cleanup", library.easyCleanup) &
                       bind(handle, "curl_easy_strerror", library.easyStrerror) &
                       bind(handle, "curl_slist_append", library.slistAppend) &
                       bind(handle, "curl_slist_free_all", library.slistFreeAll);
    if (!bound) {
        // The pointers already stored in the table are dead after this, so the table is not handed
        // out.
        dlclose(handle);
        return nullptr;
    }
    // Once for the process, before any handle exists; the library stays open until exit.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        log("CurlLibrary: curl_global_init failed; web requests fail");
        return nullptr;
    }
    s_opened = true;
    return &library;
}

}  // namespace

const CurlLibrary* curlLibrary() {
    // Initialised once, even when several threads arrive together; a failure is not retried.
    static const CurlLibrary* const library = open();
    return library;
}

// Does not open the library itself, so it is also false before the first curlLibrary() call.
bool curlLibraryOpened() { return s_opened; }

}  // namespace network
}  // namespace cocos2d
