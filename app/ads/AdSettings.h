#pragma once

#include <map>
#include <string>

namespace cocos2d {

// Where the web ad networks live and the app's ids with them. None of it ships with the program:
// it is read from the "ads" object of the settings file (Configuration::settingsFilePath), so a
// program without that object knows no ad server and sends nothing.
//   "ads": { "hosts": { "mobfox": "http://...", "smaato": ..., "superawesome": "https://...",
//                        "mmedia": ..., "startapp": ..., "adiquity": ..., "leadbolt": ...,
//                        "ravirize": ..., "addeals": ..., "addealsAssets": ... },
//            "adiquityZoneId": "...", "leadboltSectionId": "...", "advertisingId": "",
//            "homeRegion": "GB", "requestTimeoutMs": 10000 }
struct AdSettings {
    std::map<std::string, std::string> hosts;  // network name to scheme://host[:port], no trailing '/'
    std::string adiquityZoneId;
    std::string leadboltSectionId;
    std::string advertisingId;  // empty: the user has turned it off
    std::string homeRegion;     // empty: from LANG
    long requestTimeoutMs = 10000;

    // The host of a network, or empty.
    std::string host(const std::string& network) const;

    // The settings in use (read once from the settings file; tests replace them).
    static const AdSettings& current();
    static void setCurrent(const AdSettings& settings);
    // Reads the "ads" object of a settings file; a missing or malformed file gives empty settings
    // and a log line for the malformed one.
    static AdSettings fromFile(const std::string& path);
    static AdSettings fromJson(const std::string& text);
};

}  // namespace cocos2d
