// The basketball in the whole program, offscreen: the time from its link to its first drawn frame,
// and the CPU time of one frame with the ball in flight (five gliding baskets, the ball rising and
// falling, the basket check every 0.05 s of its fall).
#include <benchmark/benchmark.h>

#include "2d/Node.h"
#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "base/Director.h"
#include "services/Navigator.h"

namespace {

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

}  // namespace
