// The hurdle jump in the whole program, offscreen: the time from its link to its first drawn frame,
// and the CPU time of one frame of the run (three scrolling scenery layers, the road, the nine
// hurdles and the collision tick).
#include <benchmark/benchmark.h>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "services/Navigator.h"

namespace {

const char* const kLink = "appprotocol://page?id=Playfold.HurdleJumpActivityLayer";

void BM_HurdleJump_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "HurdleJumpActivityLayer", [&h] { return h.find("runner") != nullptr; });
}
BENCHMARK(BM_HurdleJump_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HurdleJump_FrameWhileRunning(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h] { return h.find("runner") != nullptr; }, 30)) {
        state.SkipWithError("the hurdle jump did not open");
        return;
    }
    h.step(200);  // the hurdles are under way
    curiola::bench::FrameCosts costs(state);
    for (auto _ : state) h.step(1);
    costs.report();
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_HurdleJump_FrameWhileRunning)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
