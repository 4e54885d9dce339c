// The raining fruits quiz (RainingFruitsQuiz) in the whole program, offscreen: the CPU time of one
// frame while fruits fall, the catcher is checked against every fruit on the 0.01 s tick and a
// finger moves the girl, and the time from the quiz's link to its first drawn frame.
#include <benchmark/benchmark.h>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "base/Director.h"
#include "services/Navigator.h"

namespace {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=RainingFruitsQuiz}";
const char* const kGirl = "catchingGirl";

bool stepUntilGirl(QvApp::HeadlessHarness& h, int frames) {
    return curiola::bench::stepUntil(h, [&h] { return h.find(kGirl) != nullptr; }, frames);
}

void BM_RainingFruits_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "RainingFruitsQuiz", [&h] { return h.find(kGirl) != nullptr; });
}
BENCHMARK(BM_RainingFruits_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_RainingFruits_FrameWhileCatching(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!stepUntilGirl(h, 30)) {
        state.SkipWithError("RainingFruitsQuiz did not open from its link");
        return;
    }
    h.stepSeconds(6.0f);  // the hint, and six fruits falling
    cocos2d::Node* girl = h.find(kGirl);
    const cocos2d::Vec2 start = QvApp::HeadlessHarness::centreOf(girl);
    // The finger stays on the girl and sweeps her to and fro, one frame per move.
    h.touchDown(start);
    float x = start.x;
    curiola::bench::FrameCosts costs(state);
    float dir = 3.0f;
    for (auto _ : state) {
        if (x > start.x + 300 || x < start.x) dir = -dir;
        x += dir;
        h.touchMove(cocos2d::Vec2(x, start.y));
    }
    costs.report();
    h.touchUp(cocos2d::Vec2(x, start.y));
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_RainingFruits_FrameWhileCatching)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
