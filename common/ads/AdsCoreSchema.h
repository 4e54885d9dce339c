#pragma once

#include <string>

namespace QvApp {
namespace Common {

// One configured ad: who serves it and how it looks.
struct AdsCoreSchema {
    std::string adId;
    std::string applicationId;
    std::string adUnitId;
    std::string provider;  // "pubcenter", network names
    std::string adType;    // "banner", "native", "video", "interstitial"
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace Common
}  // namespace QvApp
