// The tap-and-catch family in the whole program, offscreen, one section (namespace) per game. The
// games share the process and its program; --benchmark_filter=<game> runs one alone.
//
// The balloon archery quiz (BalloonPopUnlimitedQuizV2) in the whole program, offscreen: the CPU
// time of one frame while arrows fly against rising balloons (a shot every few frames), and of the
// per-frame hit test alone with the arrows of a volley in flight.
//
// The raining fruits quiz (RainingFruitsQuiz) in the whole program, offscreen: the CPU time of one
// frame while fruits fall, the catcher is checked against every fruit on the 0.01 s tick and a
// finger moves the girl, and the time from the quiz's link to its first drawn frame.
#include <benchmark/benchmark.h>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "games/tapcatch/BalloonPopUnlimitedQuizV2.h"
#include "services/Navigator.h"

namespace {

namespace balloon_archery {

const char* const kLink = "appprotocol://scene/?id=PlayGroundPage&q1={id=BalloonPopUnlimitedQuizV2}";

// The archery quiz opened from its link with its balloons on their way up; null when it did not open.
QvApp::Quiz::BalloonPopUnlimitedQuizV2* openArchery(QvApp::HeadlessHarness& h) {
    QvApp::Services::Navigator::navigateToUri(kLink);
    for (int i = 0; i < 60; ++i) {
        h.step();
        if (h.find("arrow_new")) break;
    }
    cocos2d::Node* arrow = h.find("arrow_new");
    if (!arrow) return nullptr;
    auto* quiz = dynamic_cast<QvApp::Quiz::BalloonPopUnlimitedQuizV2*>(arrow->getParent());
    h.step(600);  // balloons released every 2 s are rising
    return quiz;
}

cocos2d::Vec2 skyPoint() {
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    return cocos2d::Vec2(0.12f * v.width, 0.8f * v.height);
}

void BM_BalloonArchery_FrameWhileShooting(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started() || !openArchery(h)) {
        state.SkipWithError("the archery quiz did not open");
        return;
    }
    curiola::bench::FrameCosts costs(state);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 6 == 0)
            h.tap(skyPoint());  // two frames: down and up
        else
            h.step();
    }
    costs.report();
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_BalloonArchery_FrameWhileShooting)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_BalloonArchery_HitTestWithAVolleyInFlight(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    QvApp::Quiz::BalloonPopUnlimitedQuizV2* quiz = h.started() ? openArchery(h) : nullptr;
    if (!quiz) {
        state.SkipWithError("the archery quiz did not open");
        return;
    }
    const cocos2d::Size area = quiz->getContentSize();
    for (int i = 0; i < 12; ++i) {  // a volley: one arrow a frame, across the middle of the sky
        quiz->shootArrow(cocos2d::Vec2(area.width, 0.5f * area.height));
        h.step();
    }
    state.counters["arrows"] = static_cast<double>(QvApp::Common::DomUtils::querySelectorAll(quiz, "arrow_running").size());
    state.counters["balloons"] = static_cast<double>(QvApp::Common::DomUtils::querySelectorAll(quiz, "balloon").size());
    for (auto _ : state) quiz->checkArrowHits();
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_BalloonArchery_HitTestWithAVolleyInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace balloon_archery

namespace raining_fruits {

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

}  // namespace raining_fruits

}  // namespace
