#pragma once

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

// A web network's answer as its control read it.
class AdResponseSchema {
public:
    bool HasAd = false;
    std::string Html;
    std::string ClickUrl;
    std::string ImageUrl;
    std::shared_ptr<std::vector<std::string>> Beacons;  // none unless the answer carried some
    std::string ErrorCode;
    std::string ErrorDescription;
    std::string SessionId;
    int RefreshInterval = 0;
};

}  // namespace cocos2d
