/*
 * Writes each text to the engine's log and then to the one optional sink, which a mutex guards
 * against being swapped while it is read.
 */
#include "DebugOutput.h"

#include <mutex>

#include "base/Log.h"

namespace Platform {

namespace {
std::mutex sinkMutex;
std::function<void(const std::string&)>& sinkRef() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void outputDebugString(const std::string& text) {
    std::string line = text;
    // One trailing newline is dropped for the log only; the sink gets the text unchanged.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // The text is data, never a format.
    cocos2d::log("%s", line.c_str());
    std::function<void(const std::string&)> sink;
    {
        // Copying the sink under the lock and calling it afterwards lets a sink call back into
        // these functions without deadlock.
        std::lock_guard<std::mutex> lock(sinkMutex);
        sink = sinkRef();
    }
    if (sink) sink(text);
}

std::function<void(const std::string&)> setDebugOutputSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    auto previous = std::move(sinkRef());
    sinkRef() = std::move(sink);
    return previous;
}

}  // namespace Platform
