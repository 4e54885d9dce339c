// The sight-word table (SightWordsQuiz) in the whole program, offscreen: the time from the quiz's
// link to its first drawn frame (the boy's 280 animation frames are decoded as they are shown), and
// what one frame costs while the boy walks to a cupcake and plays his animations, with the
// resident set after them beside the home page's.
#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "schema/AttributeSpriteSchema.h"
#include "services/Navigator.h"

namespace {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=SightWordsQuiz}";

// Frames until the boy stands at the table; false after `frames`.
bool stepUntilBoy(QvApp::HeadlessHarness& h, int frames) {
    return curiola::bench::stepUntil(h, [&h] { return h.find("boy") && h.find("cake_2"); }, frames);
}

void BM_SightWordsQuiz_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "SightWordsQuiz", [&h] { return h.find("boy") && h.find("cake_2"); });
}
BENCHMARK(BM_SightWordsQuiz_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// A wrong cupcake: the boy walks to it and looks it over forward and back (about 8 s of frames).
void BM_SightWordsQuiz_FrameWhileTheBoyActs(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    h.step(2);
    const double homeRss = curiola::test::residentMegabytes();
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!stepUntilBoy(h, 30)) {
        state.SkipWithError("SightWordsQuiz did not open from its link");
        return;
    }
    h.stepSeconds(1.0f);
    cocos2d::Node* wrong = nullptr;
    for (const char* cake : {"cake_0", "cake_1", "cake_2"}) {
        auto* record = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(h.find(cake));
        if (record && !record->isSolution) wrong = h.find(cake);
    }
    if (!wrong) {
        state.SkipWithError("no wrong cupcake");
        return;
    }
    h.tap(QvApp::HeadlessHarness::centreOf(wrong));
    curiola::bench::FrameCosts costs(state);
    for (auto _ : state) h.step();
    costs.report();
    // The quiz's resident set once the boy has played his sequences, and the home page's before it.
    state.counters["rss_MB"] = curiola::test::residentMegabytes();
    state.counters["home_rss_MB"] = homeRss;
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_SightWordsQuiz_FrameWhileTheBoyActs)->Unit(benchmark::kMillisecond)->Iterations(480);

}  // namespace
