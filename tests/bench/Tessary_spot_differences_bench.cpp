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
    curiola::bench::framesOnceOpen(state, kLink, "SpotDifferences", [&h] { return picturesShow(h); });
}
BENCHMARK(BM_SpotDifferences_FrameWithBothCopies)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
