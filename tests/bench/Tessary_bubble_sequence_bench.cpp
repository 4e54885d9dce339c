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
    curiola::bench::framesOnceOpen(state, kLink, "BubbleSequenceQuiz", [&h] { return h.find(kBubble) != nullptr; });
}
BENCHMARK(BM_BubbleSequence_FrameWithFloatingBubbles)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
