#pragma once

// The debugger output: lines the program writes for whoever watches. They go to the engine's log;
// a sink (tests) may watch them as well.

#include <functional>
#include <string>

namespace Platform {

void outputDebugString(const std::string& text);
// Sets (or clears, with an empty function) the one watcher. Returns the previous one.
std::function<void(const std::string&)> setDebugOutputSink(std::function<void(const std::string&)> sink);

}  // namespace Platform
