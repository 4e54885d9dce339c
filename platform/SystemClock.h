#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

// The wall clock as milliseconds since 1970-01-01 00:00 UTC. Tests pin it to a value of their own.
class SystemClock {
public:
    static int64_t nowMs();
    // A source that answers in place of the system clock, from any thread; null restores the clock.
    static void setSource(std::function<int64_t()> source);
};

}  // namespace Platform
