// The numbers family in the whole program, offscreen, one section (namespace) per game. The games
// share the process and its program; --benchmark_filter=<game> runs one alone.
//
// The counting quiz (CountItem) in the whole program, offscreen: the time from its link to its
// first drawn frame (the scene composed from its placements) and the CPU time of one frame while
// the scene shows and the counted objects sparkle.
//
// The busiest number quizzes in the whole program, offscreen: the time from the link to the first
// drawn frame and the CPU time of one frame while they play: the basketball court while every ball
// is in the air (spinning jumps, the net's swing, star bursts), the aquarium while its fish swim to
// the large aquarium, and the train while it drives away with its numbers and riders.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "services/Navigator.h"

namespace {

namespace count_item {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=CountItem}";
// One placement of each counting scene; whichever set the play draws, one of them shows.
const char* const kScenery[] = {"rws227_tree_1", "rws228_house_1", "rws229_bed_1"};

bool sceneShows(QvApp::HeadlessHarness& h) {
    for (const char* id : kScenery)
        if (h.find(id)) return true;
    return false;
}

void BM_CountItem_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "CountItem", [&h] { return sceneShows(h); });
}
BENCHMARK(BM_CountItem_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_CountItem_FrameWhileCounting(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::framesOnceOpen(state, kLink, "CountItem", [&h] { return sceneShows(h); });
}
BENCHMARK(BM_CountItem_FrameWhileCounting)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace count_item

namespace number_play {

std::string linkOf(const std::string& quiz) { return "appprotocol://scene/?id=PlayGroundPage&q1={id=" + quiz + "}"; }

void BM_NumberPlay_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, linkOf("NumberPlayQuiz"), "NumberPlayQuiz",
                                     [&h] { return h.find("#hoop") != nullptr; });
}
BENCHMARK(BM_NumberPlay_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_BeforeAfterNumber_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, linkOf("BeforeAfterNumberQuiz"), "BeforeAfterNumberQuiz",
                                     [&h] { return h.find("middleNumber") != nullptr; });
}
BENCHMARK(BM_BeforeAfterNumber_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Opens the quiz, waits for `ready`, taps every node `touched` names (all at once, as quick taps),
// then measures frames while what the taps started plays (taps that end the quiz would measure the
// result screen instead).
void frameWhilePlaying(benchmark::State& state, const std::string& quiz, const char* ready,
                       const std::vector<std::string>& touched) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(linkOf(quiz));
    if (!curiola::bench::stepUntil(h, [&h, ready] { return h.find(ready) != nullptr; }, 60)) {
        state.SkipWithError((quiz + " did not open from its link").c_str());
        return;
    }
    h.stepSeconds(1.0f);
    for (const std::string& name : touched)
        for (cocos2d::Node* node :
             QvApp::Common::DomUtils::querySelectorAll(cocos2d::Director::getInstance()->getRunningScene(), name)) {
            h.tap(QvApp::HeadlessHarness::centreOf(node));
            h.step(1);
        }
    curiola::bench::FrameCosts costs(state);
    for (auto _ : state) h.step(1);
    costs.report();
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}

void BM_NumberPlay_FrameWhileBallsFly(benchmark::State& state) {
    frameWhilePlaying(state, "NumberPlayQuiz", "#hoop", {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
}
BENCHMARK(BM_NumberPlay_FrameWhileBallsFly)->Unit(benchmark::kMillisecond)->Iterations(90);

void BM_AquariumNumberAdd_FrameWhileFishSwim(benchmark::State& state) {
    // The left aquarium's fish only: the right one's stay, so the quiz does not end while measured.
    frameWhilePlaying(state, "AquariumNumberAddQuiz", "leftFish", {"leftFish"});
}
BENCHMARK(BM_AquariumNumberAdd_FrameWhileFishSwim)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace number_play

}  // namespace
