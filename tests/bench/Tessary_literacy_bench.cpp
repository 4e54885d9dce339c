// The word tracing board (LearnToWriteWords) in the whole program, offscreen: the CPU time of one
// frame while a finger traces a letter, and the time from the quiz's link to its first drawn frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "base/Director.h"
#include "controls/TraceableSprite.h"
#include "services/Navigator.h"

namespace {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=LearnToWriteWords}";
const char* const kLetter = "traceable_object_0";

// One program per process (the director is a process singleton), started at home.
QvApp::HeadlessHarness& harness() { return curiola::bench::programHarness(); }

// Frames until the quiz's first letter stands in the running scene; false after `frames`.
bool stepUntilLetter(QvApp::HeadlessHarness& h, int frames) {
    return curiola::bench::stepUntil(h, [&h] { return h.find(kLetter) != nullptr; }, frames);
}

void BM_LearnToWriteWords_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "LearnToWriteWords", [&h] { return h.find(kLetter) != nullptr; });
}
BENCHMARK(BM_LearnToWriteWords_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_LearnToWriteWords_FrameWhileTracing(benchmark::State& state) {
    QvApp::HeadlessHarness& h = harness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!stepUntilLetter(h, 30)) {
        state.SkipWithError("LearnToWriteWords did not open from its link");
        return;
    }
    h.stepSeconds(5.6f);  // the intro: the picture moves into its box, the letters fade in
    auto* letter = dynamic_cast<QvApp::Controls::TraceableSprite*>(h.find(kLetter));
    if (!letter || letter->pathPoints.size() < 2) {
        state.SkipWithError("no letter to trace");
        return;
    }
    std::vector<cocos2d::Vec2> path;
    for (const cocos2d::Vec2& p : letter->pathPoints) path.push_back(letter->convertToWorldSpace(p));
    // The finger stays down: it runs along the path and back, one frame per move, never lifted,
    // so the letter is being traced the whole time.
    h.touchDown(path.front());
    size_t i = 0;
    curiola::bench::FrameCosts costs(state);
    int dir = 1;
    for (auto _ : state) {
        if (i + dir >= path.size() || (dir < 0 && i == 0)) dir = -dir;
        i += dir;
        h.touchMove(path[i]);
    }
    costs.report();
    h.touchUp(path[i]);
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_LearnToWriteWords_FrameWhileTracing)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
