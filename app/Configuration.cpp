/*
 * Answers the framework's questions about name, version and social keys, reading the keys from the
 * environment or a JSON settings file in the user's configuration folder.
 */
#include "Configuration.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "services/AppManager.h"
#include "services/Constants.h"
#include "services/PlatformInteropBase.h"

namespace QvApp {
namespace Common {

std::string Configuration::appName() { return RegisteredApps::Curiola; }

std::string Configuration::appVersion() { return Services::AppManager::get()->getPlatformInterop()->getAppVersion(); }

std::string Configuration::settingsFilePath() {
    // A variable that is set but empty is treated as unset, so the search moves on to HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/curiola/settings.json";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/curiola/settings.json";
    return "";
}

std::string Configuration::getFacebookAppSecret() {
    // The environment wins over the settings file.
    if (const char* secret = std::getenv("CURIOLA_FACEBOOK_APP_SECRET"); secret && *secret) return secret;
    return readSetting("facebookAppSecret");
}

// Opens and parses the file on each call, so an edit takes effect at the next read.
std::string Configuration::readSetting(const std::string& key) {
    const std::string path = settingsFilePath();
    if (path.empty()) return "";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::stringstream buffer;
    buffer << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(buffer.str().c_str());
    if (doc.HasParseError() || !doc.IsObject()) {
        cocos2d::log("Configuration::readSetting: %s is not a JSON object", path.c_str());
        return "";
    }
    auto it = doc.FindMember(key.c_str());
    // Only JSON strings count: "facebookAppId": 123 without quotes around the number reads as "".
    if (it == doc.MemberEnd() || !it->value.IsString()) return "";
    return it->value.GetString();
}

}  // namespace Common
}  // namespace QvApp
