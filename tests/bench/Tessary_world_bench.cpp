// The states of matter quiz (StatesOfMatterQuiz) in the whole program, offscreen: the time from the
// quiz's link to its first drawn frame (three pulley stations, the truck and its smoke), and the CPU
// time of one frame while the truck's smoke puffs and the stations' gears turn after the answer.
#include <benchmark/benchmark.h>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "services/Navigator.h"

namespace {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=StatesOfMatterQuiz}";
const char* const kAnswer = "solutionObject";

void BM_StatesOfMatter_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "StatesOfMatterQuiz", [&h] { return h.find(kAnswer) != nullptr; });
}
BENCHMARK(BM_StatesOfMatter_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_StatesOfMatter_FrameWhileTheStationsMove(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h] { return h.find(kAnswer) != nullptr; }, 60)) {
        state.SkipWithError("StatesOfMatterQuiz did not open from its link");
        return;
    }
    h.stepSeconds(1.5f);  // the truck drives in
    // Every station's object is tapped once: the right one starts the stations, the gears and the
    // truck; the frames measured are those of that animation.
    for (cocos2d::Node* node : QvApp::Common::DomUtils::querySelectorAll(h.runningScene(), kAnswer)) {
        h.touchDown(QvApp::HeadlessHarness::centreOf(node));
        h.touchUp(QvApp::HeadlessHarness::centreOf(node));
        h.step();
    }
    curiola::bench::FrameCosts costs(state);
    for (auto _ : state) h.step();
    costs.report();
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_StatesOfMatter_FrameWhileTheStationsMove)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
