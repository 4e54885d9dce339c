/*
 * Answers the time from a replaceable source when one is set, otherwise from the system clock,
 * with one mutex guarding the source.
 */
#include "SystemClock.h"

#include <chrono>
#include <mutex>

namespace Platform {

namespace {
std::mutex g_mutex;
std::function<int64_t()> g_source;
}  // namespace

int64_t SystemClock::nowMs() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The source runs with the lock held, so it must not call nowMs or setSource itself.
        if (g_source) return g_source();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SystemClock::setSource(std::function<int64_t()> source) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_source = std::move(source);
}

}  // namespace Platform
