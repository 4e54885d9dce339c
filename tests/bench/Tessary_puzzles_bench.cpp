// The puzzle family in the whole program, offscreen, one section (namespace) per game. The games
// share the process and its program; --benchmark_filter=<game> runs one alone.
//
// The dot-to-dot quiz (ConnectTheDotsV2) in the whole program, offscreen: the time from its link to
// its first drawn frame (the picture outlined and its dots placed), and the CPU time of one frame
// while a finger drags the rubber band from the first dot round the picture.
//
// The dots-and-colour quiz (ConnectTheDotsAndFillColorQuiz) in the whole program, offscreen: the time
// from its link to its first drawn frame (the picture outlined, its dots placed, the colour file read
// and the drawing built with its fill targets), and the CPU time of one frame while the canvas, the
// colour board and the drawing come in after the last dot.
//
// Spot the differences (SpotDifferences) in the whole program, offscreen: the time from its link to
// its first drawn frame (both copies of the picture cut from the full picture, their objects cut to
// what shows) and the CPU time of one frame while the two full-screen copies show.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "2d/Label.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "framework/QuizBaseLayer.h"
#include "services/Navigator.h"

namespace {

namespace dots {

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

}  // namespace dots

namespace dots_colour {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=ConnectTheDotsAndFillColorQuiz}&q1_set=1";
constexpr int kDotTag = 55;

QvApp::Quiz::QuizBaseLayer* quizOf(QvApp::HeadlessHarness& h) {
    std::vector<cocos2d::Node*> stack{static_cast<cocos2d::Node*>(h.runningScene())};
    while (!stack.empty()) {
        cocos2d::Node* node = stack.back();
        stack.pop_back();
        if (!node) continue;
        if (auto* quiz = dynamic_cast<QvApp::Quiz::QuizBaseLayer*>(node)) return quiz;
        for (cocos2d::Node* child : node->getChildren()) stack.push_back(child);
    }
    return nullptr;
}

// The quiz's dots (its children tagged 55) in the order of their numbers.
std::vector<cocos2d::Node*> dotsInOrder(QvApp::HeadlessHarness& h) {
    std::vector<std::pair<int, cocos2d::Node*>> found;
    if (QvApp::Quiz::QuizBaseLayer* quiz = quizOf(h))
        for (cocos2d::Node* child : quiz->getChildren())
            if (child->getTag() == kDotTag)
                if (auto* label = dynamic_cast<cocos2d::Label*>(child->getChildByTag(kDotTag)))
                    found.emplace_back(std::atoi(label->getString().c_str()), child);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<cocos2d::Node*> dots;
    for (const auto& f : found) dots.push_back(f.second);
    return dots;
}

void BM_DotsColour_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "ConnectTheDotsAndFillColorQuiz",
                                     [&h] { return !dotsInOrder(h).empty(); });
}
BENCHMARK(BM_DotsColour_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_DotsColour_FrameWhileColouringComesIn(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h] { return !dotsInOrder(h).empty(); }, 30)) {
        state.SkipWithError("ConnectTheDotsAndFillColorQuiz did not open from its link");
        return;
    }
    h.stepSeconds(1.0f);
    // Each dot tapped in turn; the last one starts the finish and, 5 s later, the colouring.
    for (cocos2d::Node* dot : dotsInOrder(h)) {
        const cocos2d::Vec2 at = QvApp::HeadlessHarness::centreOf(dot);
        h.touchDown(at);
        h.step();
        h.touchUp(at);
        h.step();
    }
    h.stepSeconds(5.0f);
    curiola::bench::FrameCosts costs(state);
    for (auto _ : state) h.step();
    costs.report();
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
// 180 frames: the 3 s in which the canvas, the board and the drawing move.
BENCHMARK(BM_DotsColour_FrameWhileColouringComesIn)->Unit(benchmark::kMillisecond)->Iterations(180);

}  // namespace dots_colour

namespace spot_differences {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=SpotDifferences}";

bool picturesShow(QvApp::HeadlessHarness& h) { return h.find("bgLeft") && h.find("bgRight"); }

void BM_SpotDifferences_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "SpotDifferences", [&h] { return picturesShow(h); });
}
BENCHMARK(BM_SpotDifferences_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_SpotDifferences_FrameWithBothCopies(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::framesOnceOpen(state, kLink, "SpotDifferences", [&h] { return picturesShow(h); });
}
BENCHMARK(BM_SpotDifferences_FrameWithBothCopies)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace spot_differences

}  // namespace
