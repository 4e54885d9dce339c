// The matching family in the whole program, offscreen, one section (namespace) per game. The games
// share the process and its program; --benchmark_filter=<game> runs one alone.
//
// The bubble sequence quiz (BubbleSequenceQuiz) in the whole program, offscreen: the CPU time of one
// frame while its eight bubbles float (each moved every frame and wrapped round the screen) over
// the five shells, and the time from the quiz's link to its first drawn frame.
//
// The shadow game (MatchTheShadowActivity) in the whole program, offscreen: the time from its link
// to its first drawn frame, ten iterations built at once, and the CPU time of one frame while a
// picture is dragged round its four shadows (each move is tested against every shadow bound to it).
#include <benchmark/benchmark.h>

#include <cmath>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "base/Director.h"
#include "services/Navigator.h"

namespace {

namespace bubble_sequence {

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

}  // namespace bubble_sequence

namespace shadow_activity {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=MatchTheShadowActivity}";

void BM_ShadowActivity_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "MatchTheShadowActivity",
                                     [&h] { return h.find("ref_sprite_itr_9") != nullptr; });
}
BENCHMARK(BM_ShadowActivity_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ShadowActivity_FrameWhileDragging(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h] { return h.find("sol_sprite_itr_0") != nullptr; }, 30)) {
        state.SkipWithError("the shadow game did not open");
        return;
    }
    h.step(40);
    cocos2d::Node* picture = h.find("sol_sprite_itr_0");
    const cocos2d::Vec2 centre = QvApp::HeadlessHarness::centreOf(picture);
    h.touchDown(centre);
    curiola::bench::FrameCosts costs(state);
    int frame = 0;
    for (auto _ : state) {
        // A small circle round the middle: near every shadow, never far enough to land.
        const float a = 0.1f * static_cast<float>(++frame);
        h.touchMove(centre + cocos2d::Vec2(12.0f * std::cos(a), 12.0f * std::sin(a)));
        h.step();
    }
    costs.report();
    h.touchUp(centre);
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_ShadowActivity_FrameWhileDragging)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace shadow_activity

}  // namespace
