// The arcade activities in the whole program, offscreen, one section (namespace) per game. The
// games share the process and its program; --benchmark_filter=<game> runs one alone.
//
// The basketball in the whole program, offscreen: the time from its link to its first drawn frame,
// and the CPU time of one frame with the ball in flight (five gliding baskets, the ball rising and
// falling, the basket check every 0.05 s of its fall).
//
// The octopus in the whole program, offscreen: the time from its link to its first drawn frame and
// the CPU time of one frame while the octopus rises (thirty bubbles, three swimming creatures, the
// tints).
#include <benchmark/benchmark.h>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "services/Navigator.h"

namespace {

namespace basketball {

const char* const kLink = "appprotocol://page?id=Playfold.BasketballActivityLayer";

void BM_Basketball_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "BasketballActivityLayer", [&h] { return h.find("ball") != nullptr; });
}
BENCHMARK(BM_Basketball_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Basketball_FrameWithTheBallInFlight(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h] { return h.find("ball") != nullptr; }, 30)) {
        state.SkipWithError("the basketball did not open");
        return;
    }
    // A tap in the middle of the court throws; a throw is up and down in about 2 s (120 frames).
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    const cocos2d::Vec2 court(0.5f * win.width, 0.4f * win.height);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0) h.tap(court);
        h.step(1);
    }
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_Basketball_FrameWithTheBallInFlight)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace basketball

namespace octopus {

const char* const kLink = "appprotocol://page?id=Playfold.OctopusActivityLayer";

void BM_Octopus_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "OctopusActivityLayer", [&h] { return h.find("octopusParent") != nullptr; });
}
BENCHMARK(BM_Octopus_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Octopus_FrameWhileRising(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h] { return h.find("octopusParent") != nullptr; }, 30)) {
        state.SkipWithError("the octopus did not open");
        return;
    }
    for (auto _ : state) h.step(1);
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_Octopus_FrameWhileRising)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace octopus

}  // namespace
