#pragma once
// The whole program offscreen for the benchmarks that play quizzes: one program per process (the
// director is a process singleton), started at home on first use.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "HeadlessHarness.h"
#include "base/Director.h"
#include "platform/GLView.h"
#include "renderer/Renderer.h"
#include "ResidentSet.h"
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

// What a frame costs the whole process, beside the benchmark thread's own CPU time that the
// benchmark library reports: the CPU time of every thread (the GL rasterizer's threads too) and the
// wall time, each per frame in milliseconds. Made just before the timed loop, reported just after it.
class FrameCosts {
public:
    explicit FrameCosts(benchmark::State& state)
        : _state(state), _cpu0(processCpuSeconds()), _wall0(std::chrono::steady_clock::now()) {}

    void report() {
        const double cpu = processCpuSeconds() - _cpu0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - _wall0).count();
        const double frames = static_cast<double>(_state.iterations());
        if (frames <= 0.0) return;
        _state.counters["process_cpu_ms"] = 1000.0 * cpu / frames;
        _state.counters["wall_ms"] = 1000.0 * wall / frames;
        // The pixels the last frame's drawing could reach, in screens: the overdraw the rasterizer
        // shades.
        cocos2d::Director* director = cocos2d::Director::getInstance();
        const cocos2d::Size screen = director->getOpenGLView() ? director->getOpenGLView()->getFrameSize() : cocos2d::Size::ZERO;
        if (screen.width > 0 && screen.height > 0)
            _state.counters["filled_screens"] =
                static_cast<double>(director->getRenderer()->getLastFrameFilledPixels()) / (screen.width * screen.height);
    }

    static double processCpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }

private:
    benchmark::State& _state;
    double _cpu0;
    std::chrono::steady_clock::time_point _wall0;
};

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

// The cost of each frame of a quiz left to run: opens its link, waits until `ready`, lets
// `settleSeconds` pass, then times one frame per iteration and reports the process's CPU and wall
// time a frame (FrameCosts); goes home afterwards.
inline void framesOnceOpen(benchmark::State& state, const std::string& link, const std::string& quizName,
                           const std::function<bool()>& ready, float settleSeconds = 1.0f) {
    QvApp::HeadlessHarness& h = programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(link);
    if (!stepUntil(h, ready, 60)) {
        state.SkipWithError((quizName + " did not open from its link").c_str());
        return;
    }
    h.stepSeconds(settleSeconds);
    FrameCosts costs(state);
    for (auto _ : state) h.step(1);
    costs.report();
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}

}  // namespace curiola::bench
