#pragma once

#include <functional>
#include <string>

namespace cocos2d {

// printf-style log line to stderr (a newline is added).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests capture log lines through a sink; null restores stderr only.
// The sink receives each formatted line without its trailing newline, on whichever thread logged it.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace cocos2d

#define CCLOG(...) ::cocos2d::log(__VA_ARGS__)
#define CCLOGERROR(...) ::cocos2d::log(__VA_ARGS__)
#define CCLOGWARN(...) ::cocos2d::log(__VA_ARGS__)
#define CCLOGINFO(...) ::cocos2d::log(__VA_ARGS__)
