// Spot the differences (SpotDifferences) in the whole program, offscreen: the time from its link to
// its first drawn frame (both copies of the picture cut from the full picture, their objects cut to
// what shows) and the CPU time of one frame while the two full-screen copies show.
#include <benchmark/benchmark.h>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "services/Navigator.h"

namespace {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=SpotDifferences}";

bool picturesShow(QvApp::HeadlessHarness& h) { return h.find("bgLeft") && h.find("bgRight"); }

void BM_SpotDifferences_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "SpotDifferences", [&h] { return picturesShow(h); });
}
BENCHMARK(BM_SpotDifferences_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_SpotDifferences_FrameWithBothCopies(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h] { return picturesShow(h); }, 60)) {
        state.SkipWithError("SpotDifferences did not open from its link");
        return;
    }
    h.stepSeconds(1.0f);
    curiola::bench::FrameCosts costs(state);
    for (auto _ : state) h.step(1);
    costs.report();
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_SpotDifferences_FrameWithBothCopies)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
