/*
 * Answers the framework's platform calls, mostly by handing them on: store and URI launches go to
 * StoreInterop, sign-in and sharing to UIInterop, painting export to the ad controller. The launch
 * and social calls return true once the request is passed along, so true says nothing about the
 * outcome. Connectivity, GUIDs and the version are worked out here. Callers share one instance,
 * built on first use and never deleted.
 */
#include "PlatformInterop.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>

#include "Mp3ToWavConverter.h"
#include "ResourceTable.h"
#include "StoreInterop.h"
#include "UIInterop.h"
#include "app/ads/XamlAdControls.h"
#include "app/social/RequestPlatform.h"
#include "app/social/SessionPlatform.h"
#include "app/social/WebDialogPlatform.h"
#include "base/Log.h"

#ifndef CURIOLA_VERSION
#define CURIOLA_VERSION "0.0.0.0"
#endif

namespace QvApp {
namespace Common {

PlatformInterop* PlatformInterop::getInstance() {
    static PlatformInterop* instance = new PlatformInterop();
    return instance;
}

bool PlatformInterop::openStorePage(std::string) {
    StoreInterop::getInstance()->openAppStorePage();
    return true;
}

const ScreenResource* PlatformInterop::getScreenResource() {
    // The medium class serves every screen.
    static const ScreenResource medium{QvApp::mediumResource.size.width, QvApp::mediumResource.size.height,
                                       QvApp::mediumResource.directory};
    return &medium;
}

bool PlatformInterop::hasDefaultRoute(const std::string& routeTablePath) {
    std::ifstream in(routeTablePath);
    // A table that cannot be opened counts as no connection.
    if (!in) return false;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway;
        unsigned flags = 0;
        // The flags are in hex: a line "eth0 00000000 0102A8C0 0003" gives 3, whose low bit means
        // up, so the answer is true. A line too short to fill all four fields is skipped.
        if (!(fields >> iface >> destination >> gateway >> std::hex >> flags)) continue;
        const bool up = flags & 0x1;
        if (up && destination == "00000000" && iface != "lo") return true;
    }
    return false;
}

bool PlatformInterop::hasInternetAccess() { return hasDefaultRoute(); }

bool PlatformInterop::launchUri(std::string uri) {
    StoreInterop::getInstance()->launchUri(uri);
    return true;
}

bool PlatformInterop::connectToFacebook(std::string text) {
    UIInterop::getInstance()->login(text);
    return true;
}

bool PlatformInterop::shareOnFacebook(std::string first, std::string second) {
    UIInterop::getInstance()->share(first, second);
    return true;
}

Social::SessionPlatformBase* PlatformInterop::createSessionPlatform() { return new Social::SessionPlatform(); }

Social::RequestPlatformBase* PlatformInterop::createRequestPlatform() { return new Social::RequestPlatform(); }

// The single byte gives callers a non-null pointer; a void* cannot be deleted as it stands, so it
// has to be cast back to char* first.
void* PlatformInterop::createEmptyPlatformObject() { return new char(0); }

Social::WebDialogPlatformBase* PlatformInterop::createWebDialogPlatform() { return new Social::WebDialogPlatform(); }

bool PlatformInterop::convertMp3ToWav(std::string mp3Path, std::string wavPath) {
    return QvApp::Common::convertMp3ToWav(mp3Path, wavPath);
}

std::string PlatformInterop::generateGuid() {
    static std::mt19937_64 engine{std::random_device{}()};
    static std::mutex mutex;
    uint64_t hi, lo;
    {
        // Each draw changes the engine's state, so both halves are taken under one lock; the
        // formatting below needs only the local copies.
        std::lock_guard<std::mutex> lock(mutex);
        hi = engine();
        lo = engine();
    }
    // The two masks overwrite six random bits: the third group starts with 4, the fourth with 8,
    // 9, A or B.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    // 32 hex digits, four hyphens and the terminating zero make 37.
    char text[37];
    std::snprintf(text, sizeof(text), "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

std::string PlatformInterop::getAppVersion() {
    // Four numbers, decimal, joined by dots (the build writes the project's version here).
    unsigned parts[4] = {0, 0, 0, 0};
    std::sscanf(CURIOLA_VERSION, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]);
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
           std::to_string(parts[3]);
}

void PlatformInterop::exportPainting(std::string fileName) { cocos2d::XamlAdControls::exportCachedPainting(fileName); }

}  // namespace Common
}  // namespace QvApp
