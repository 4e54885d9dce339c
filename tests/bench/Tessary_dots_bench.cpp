// The dot-to-dot quiz (ConnectTheDotsV2) in the whole program, offscreen: the time from its link to
// its first drawn frame (the picture outlined and its dots placed), and the CPU time of one frame
// while a finger drags the rubber band from the first dot round the picture.
#include <benchmark/benchmark.h>

#include <cmath>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "framework/QuizBaseLayer.h"
#include "services/Navigator.h"

namespace {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=ConnectTheDotsV2}&q1_set=1";
constexpr int kDotTag = 55;

// A dot: a child of the quiz layer tagged 55.
cocos2d::Node* dotUnder(cocos2d::Node* node) {
    for (cocos2d::Node* child : node->getChildren()) {
        if (child->getTag() == kDotTag && dynamic_cast<QvApp::Quiz::QuizBaseLayer*>(node)) return child;
        if (cocos2d::Node* dot = dotUnder(child)) return dot;
    }
    return nullptr;
}

cocos2d::Node* firstDot(QvApp::HeadlessHarness& h) {
    cocos2d::Scene* scene = h.runningScene();
    return scene ? dotUnder(scene) : nullptr;
}

void BM_Dots_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "ConnectTheDotsV2", [&h] { return firstDot(h) != nullptr; });
}
BENCHMARK(BM_Dots_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_Dots_FrameWhileDragging(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h] { return firstDot(h) != nullptr; }, 30)) {
        state.SkipWithError("ConnectTheDotsV2 did not open from its link");
        return;
    }
    h.stepSeconds(1.0f);
    const cocos2d::Vec2 start = QvApp::HeadlessHarness::centreOf(firstDot(h));
    // The finger starts the line on the first dot and circles beside the picture: every frame
    // replaces the rubber band.
    h.touchDown(start);
    curiola::bench::FrameCosts costs(state);
    float angle = 0.0f;
    cocos2d::Vec2 at = start;
    for (auto _ : state) {
        angle += 0.05f;
        at = start + cocos2d::Vec2(60.0f * std::sin(angle), 60.0f * (1.0f - std::cos(angle)));
        h.touchMove(at);
    }
    costs.report();
    h.touchUp(at);
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_Dots_FrameWhileDragging)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
