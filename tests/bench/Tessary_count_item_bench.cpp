// The counting quiz (CountItem) in the whole program, offscreen: the time from its link to its
// first drawn frame (the scene composed from its placements) and the CPU time of one frame while
// the scene shows and the counted objects sparkle.
#include <benchmark/benchmark.h>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "services/Navigator.h"

namespace {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=CountItem}";
// One placement of each counting scene; whichever set the play draws, one of them shows.
const char* const kScenery[] = {"rws227_tree_1", "rws228_house_1", "rws229_bed_1"};

bool sceneShows(QvApp::HeadlessHarness& h) {
    for (const char* id : kScenery)
        if (h.find(id)) return true;
    return false;
}

void BM_CountItem_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "CountItem", [&h] { return sceneShows(h); });
}
BENCHMARK(BM_CountItem_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_CountItem_FrameWhileCounting(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::framesOnceOpen(state, kLink, "CountItem", [&h] { return sceneShows(h); });
}
BENCHMARK(BM_CountItem_FrameWhileCounting)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
