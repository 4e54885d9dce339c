#pragma once

#include <string>

namespace cocos2d {

// The web controls' own error arguments: the same two texts as the adapter's.
struct RestApiAdErrorEventArgs {
    std::string ErrorCode;
    std::string ErrorMessage;
};

}  // namespace cocos2d
