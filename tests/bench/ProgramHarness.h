#pragma once
// The whole program offscreen for the benchmarks that play quizzes: one program per process (the
// director is a process singleton), started at home on first use.

#include <cstdlib>
#include <memory>

#include "HeadlessHarness.h"

namespace curiola::bench {

inline QvApp::HeadlessHarness& programHarness() {
    static std::unique_ptr<QvApp::HeadlessHarness> h = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("CURIOLA_BINARY_DIR", CURIOLA_BENCH_BINARY_DIR, 0);
        QvApp::HeadlessHarness::Options options;
        auto made = std::make_unique<QvApp::HeadlessHarness>(options);
        if (made->started()) made->step(2);
        return made;
    }();
    return *h;
}

}  // namespace curiola::bench
