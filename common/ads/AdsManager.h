#pragma once

#include <map>
#include <string>

#include "common/ads/AdsCoreSchema.h"

namespace QvApp {
namespace Common {

// Which ad ids are configured, and whether a full-screen ad is on screen (then back, replay and
// leave do nothing). Configuration comes from "json/ads/adsconfig.json" ({"ads":[{"adId",
// "applicationId","adUnitId","provider","adType","width","height"}]}) read on first use, plus
// whatever the app adds.
class AdsManager {
public:
    static AdsManager* getInstance();

    bool hasAdConfig(const std::string& adId);
    // Null when the id is not configured; owned by the manager.
    AdsCoreSchema* getAdConfig(const std::string& adId);
    void addAdConfig(const AdsCoreSchema& config);

    bool getRetryFlag() const { return _retry; }
    void setRetryFlag(bool retry) { _retry = retry; }

    // Forgets the configuration (read again on next use) and clears the retry flag (tests).
    void reset();

private:
    AdsManager() = default;
    void loadOnce();
    bool _loaded = false;
    bool _retry = false;
    std::map<std::string, AdsCoreSchema> _configs;
};

}  // namespace Common
}  // namespace QvApp
