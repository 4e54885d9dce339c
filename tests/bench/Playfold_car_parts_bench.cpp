// The vehicle-building activity in the whole program, offscreen: the time from its link to its
// first drawn frame, and the CPU time of one frame while a part is dragged across the screen (the
// drag tests the part against every shadow on each move).
#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "Playfold/CarPartsAssemblingActivityLayer.h"
#include "services/Navigator.h"

namespace {

const char* const kLink = "appprotocol://page?id=Playfold.CarPartsAssemblingActivityLayer";

void BM_CarParts_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "CarPartsAssemblingActivityLayer",
                                     [&h] { return h.find("vehicleParent") != nullptr; });
}
BENCHMARK(BM_CarParts_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CarParts_FrameWhileDragging(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    // The rotation goes on over the visits of the other benchmark: the vehicle this entry builds.
    const int n = (9 + QvApp::Playfold::CarPartsAssemblingActivityLayer::currentSetCounter()) % 18 + 1;
    const std::string wheel = "peg_vehicle" + std::to_string(n) + "_wheel_back";
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h, &wheel] { return h.find(wheel) != nullptr; }, 30)) {
        state.SkipWithError("the car activity did not open");
        return;
    }
    h.step(10);
    cocos2d::Node* part = h.find(wheel);
    // Back and forth over the sky above the vehicle, never onto the wheel's own shadow.
    const cocos2d::Vec2 start = QvApp::HeadlessHarness::centreOf(part);
    h.touchDown(start);
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 120) / 120.0f;
        const float x = t < 0.5f ? t * 2 : 2 - t * 2;
        h.touchMove(start + cocos2d::Vec2(x * 160, 0));  // one frame per move
    }
    h.touchUp(start);
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_CarParts_FrameWhileDragging)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
