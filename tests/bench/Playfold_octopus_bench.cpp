// The octopus in the whole program, offscreen: the time from its link to its first drawn frame and
// the CPU time of one frame while the octopus rises (thirty bubbles, three swimming creatures, the
// tints).
#include <benchmark/benchmark.h>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "services/Navigator.h"

namespace {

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

}  // namespace
