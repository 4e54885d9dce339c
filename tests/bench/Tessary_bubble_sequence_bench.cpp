// The bubble sequence quiz (BubbleSequenceQuiz) in the whole program, offscreen: the CPU time of one
// frame while its eight bubbles float (each moved every frame and wrapped round the screen) over
// the five shells, and the time from the quiz's link to its first drawn frame.
#include <benchmark/benchmark.h>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "base/Director.h"
#include "services/Navigator.h"

namespace {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=BubbleSequenceQuiz}";
const char* const kBubble = "sequenceBubble";

void BM_BubbleSequence_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "BubbleSequenceQuiz", [&h] { return h.find(kBubble) != nullptr; });
}
BENCHMARK(BM_BubbleSequence_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_BubbleSequence_FrameWithFloatingBubbles(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h] { return h.find(kBubble) != nullptr; }, 30)) {
        state.SkipWithError("BubbleSequenceQuiz did not open from its link");
        return;
    }
    h.stepSeconds(1.0f);
    curiola::bench::FrameCosts costs(state);
    for (auto _ : state) h.step(1);
    costs.report();
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_BubbleSequence_FrameWithFloatingBubbles)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
