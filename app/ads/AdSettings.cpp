/*
 * Keeps one process-wide set of ad settings, loaded on the first call to current() and replaceable
 * through setCurrent(). Loading runs from the settings path through fromFile to fromJson; a
 * missing file, bad JSON or an absent "ads" object ends in default settings, for which host()
 * returns an empty string. The mutex guards the stored pointer, not the later use of the reference
 * that current() hands out.
 */
#include "app/ads/AdSettings.h"

#include <rapidjson/document.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "Configuration.h"
#include "base/Log.h"

namespace cocos2d {

namespace {
std::mutex settingsMutex;
std::unique_ptr<AdSettings>& currentRef() {
    static std::unique_ptr<AdSettings> settings;
    return settings;
}

std::string text(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}
}  // namespace

// Trailing slashes go because callers append paths that begin with one.
std::string AdSettings::host(const std::string& network) const {
    auto it = hosts.find(network);
    if (it == hosts.end()) return {};
    std::string h = it->second;
    while (!h.empty() && h.back() == '/') h.pop_back();
    return h;
}

// The reference points into the stored object, so setCurrent() ends its life; fetch it again after
// a replacement. The file is read with the lock held, and std::mutex is not recursive, so nothing
// in fromFile may call current().
const AdSettings& AdSettings::current() {
    std::lock_guard<std::mutex> lock(settingsMutex);
    if (!currentRef()) {
        const std::string path = QvApp::Common::Configuration::settingsFilePath();
        currentRef() = std::make_unique<AdSettings>(path.empty() ? AdSettings() : fromFile(path));
    }
    return *currentRef();
}

void AdSettings::setCurrent(const AdSettings& settings) {
    std::lock_guard<std::mutex> lock(settingsMutex);
    currentRef() = std::make_unique<AdSettings>(settings);
}

AdSettings AdSettings::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return fromJson(buffer.str());
}

AdSettings AdSettings::fromJson(const std::string& json) {
    AdSettings s;
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deeply nested input cannot exhaust the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        cocos2d::log("AdSettings: the settings file is not a JSON object; no ad network is configured");
        return s;
    }
    auto ads = doc.FindMember("ads");
    if (ads == doc.MemberEnd()) return s;
    if (!ads->value.IsObject()) {
        cocos2d::log("AdSettings: \"ads\" is not an object; no ad network is configured");
        return s;
    }
    const auto& o = ads->value;
    if (auto hosts = o.FindMember("hosts"); hosts != o.MemberEnd() && hosts->value.IsObject())
        for (auto& m : hosts->value.GetObject())
            if (m.value.IsString()) s.hosts[m.name.GetString()] = m.value.GetString();
    s.adiquityZoneId = text(o, "adiquityZoneId");
    s.leadboltSectionId = text(o, "leadboltSectionId");
    s.advertisingId = text(o, "advertisingId");
    s.homeRegion = text(o, "homeRegion");
    // Zero, negatives, fractions, strings and numbers beyond int keep the default of 10000.
    if (auto t = o.FindMember("requestTimeoutMs"); t != o.MemberEnd() && t->value.IsInt() && t->value.GetInt() > 0)
        s.requestTimeoutMs = t->value.GetInt();
    return s;
}

}  // namespace cocos2d
