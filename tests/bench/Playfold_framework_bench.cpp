// The car race on the activity page in the whole program, offscreen: the time from the page link to
// the first drawn frame, and the CPU time of one frame of the race (three scrolling strips, the
// road objects on their way and the collision and passing checks every frame).
#include <benchmark/benchmark.h>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "services/Navigator.h"

namespace {

const char* const kLink = "appprotocol://page?id=ActivityPage&name=CarRacingActivityLayerV1&params={carType=texi}";

void BM_CarRace_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "CarRacingActivityLayerV1", [&h] { return h.find("racingCar") != nullptr; });
}
BENCHMARK(BM_CarRace_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CarRace_FrameWhileRacing(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h] { return h.find("racingCar") != nullptr; }, 30)) {
        state.SkipWithError("the race did not open");
        return;
    }
    h.step(600);  // the race is under way, road objects coming
    curiola::bench::FrameCosts costs(state);
    for (auto _ : state) h.step(1);
    costs.report();
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_CarRace_FrameWhileRacing)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
