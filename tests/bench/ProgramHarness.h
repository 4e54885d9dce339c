#pragma once
// The whole program offscreen for the benchmarks that play quizzes: one program per process (the
// director is a process singleton), started at home on first use.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "HeadlessHarness.h"
#include "services/Navigator.h"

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

// Steps frames until `ready` answers true (checked after each frame); false after `frames`.
inline bool stepUntil(QvApp::HeadlessHarness& h, const std::function<bool()>& ready, int frames) {
    for (int i = 0; i < frames; ++i) {
        h.step();
        if (ready()) return true;
    }
    return false;
}

// The time from a quiz's link to the frame where `ready` first holds (its first drawn frame), once
// per iteration, going home between iterations outside the timing.
inline void linkToFirstFrame(benchmark::State& state, const std::string& link, const std::string& quizName,
                             const std::function<bool()>& ready) {
    QvApp::HeadlessHarness& h = programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state) {
        QvApp::Services::Navigator::navigateToUri(link);
        // The link is taken up and the quiz drawn in the frames that follow it.
        if (!stepUntil(h, ready, 30)) {
            state.SkipWithError((quizName + " did not open from its link").c_str());
            break;
        }
        state.PauseTiming();
        QvApp::Services::Navigator::navigateToHome();
        h.step(3);
        state.ResumeTiming();
    }
}

}  // namespace curiola::bench
