/*
 * Formats a message, strips its trailing newlines, then writes it to stderr and to the optional
 * sink. One mutex guards both the output and the sink.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace cocos2d {

namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& logSink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    logSink() = std::move(sink);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The measuring pass uses up its argument list, hence the copy. For "%d" with 42 it answers 2,
    // and the buffer gets 3 bytes for the terminator.
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        std::vector<char> buf(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(needed));
    }
    va_end(args);
    while (!line.empty() && line.back() == '\n') line.pop_back();

    // The sink runs with this mutex held, so it must not call log() or setLogSink() itself.
    std::lock_guard<std::mutex> lock(logMutex());
    std::fprintf(stderr, "%s\n", line.c_str());
    if (logSink()) logSink()(line);
}

}  // namespace cocos2d
