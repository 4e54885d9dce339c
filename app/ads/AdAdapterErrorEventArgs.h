#pragma once

#include <string>

namespace cocos2d {

// Why an ad control has no ad to show: a short code ("NoAdAvailable", "AdError", "NoFill") and a
// readable message.
struct AdAdapterErrorEventArgs {
    std::string ErrorCode;
    std::string ErrorMessage;
};

}  // namespace cocos2d
