// The literacy family in the whole program, offscreen, one section (namespace) per game. The games
// share the process and its program; --benchmark_filter=<game> runs one alone.
//
// The word tracing board (LearnToWriteWords) in the whole program, offscreen: the CPU time of one
// frame while a finger traces a letter, and the time from the quiz's link to its first drawn frame.
//
// The colouring page and the scratch pad in the whole program, offscreen: the CPU time of one frame
// while a finger scratches the scratch pad, and of one flood fill of a ColorTheObjects picture.
//
// The sight-word table (SightWordsQuiz) in the whole program, offscreen: the time from the quiz's
// link to its first drawn frame (the boy's 280 animation frames are decoded as they are shown), and
// what one frame costs while the boy walks to a cupcake and plays his animations, with the
// resident set after them beside the home page's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "controls/ColorPicker.h"
#include "controls/TraceableSprite.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "games/literacy/ScratchPad.h"
#include "platform/Image.h"
#include "schema/AttributeSpriteSchema.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace {

namespace word_tracing {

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

}  // namespace word_tracing

namespace colouring {

std::string linkOf(const std::string& quiz) { return "appprotocol://scene/?id=PlayGroundPage&q1={id=" + quiz + "}"; }

QvApp::HeadlessHarness& harness() { return curiola::bench::programHarness(); }

// The first node of the running scene (depth first) that `match` accepts, after up to `frames` frames.
template <class T, class Match>
T* stepUntilFound(QvApp::HeadlessHarness& h, int frames, Match match) {
    for (int i = 0; i < frames; ++i) {
        h.step();
        std::vector<cocos2d::Node*> stack{static_cast<cocos2d::Node*>(h.runningScene())};
        while (!stack.empty()) {
            cocos2d::Node* node = stack.back();
            stack.pop_back();
            if (!node) continue;
            if (auto* found = dynamic_cast<T*>(node); found && match(found)) return found;
            for (cocos2d::Node* child : node->getChildren()) stack.push_back(child);
        }
    }
    return nullptr;
}

void BM_ScratchPad_FrameWhileScratching(benchmark::State& state) {
    QvApp::HeadlessHarness& h = harness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(linkOf("ScratchPad"));
    auto* pad = stepUntilFound<QvApp::Quiz::ScratchPad>(h, 60, [](QvApp::Quiz::ScratchPad*) { return true; });
    if (!pad) {
        state.SkipWithError("ScratchPad did not open from its link");
        return;
    }
    h.stepSeconds(0.6f);
    const cocos2d::Vec2 o = pad->getQuizAreaOrigin();
    const cocos2d::Size area = pad->getQuizAreaSize();
    // The finger stays down and zigzags over the whole area, one move a frame, so the card is being
    // scratched the whole time (a finger never lifted never completes the card).
    h.touchDown(o);
    curiola::bench::FrameCosts costs(state);
    int i = 0;
    for (auto _ : state) {
        const float x = o.x + static_cast<float>(i % 40) * area.width / 40.0f;
        const float y = o.y + static_cast<float>((i / 40) % 20) * area.height / 20.0f;
        h.touchMove(cocos2d::Vec2(x, y));
        ++i;
    }
    costs.report();
    h.touchCancel(o);
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_ScratchPad_FrameWhileScratching)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_ColorTheObjects_FloodFill(benchmark::State& state) {
    QvApp::HeadlessHarness& h = harness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QvApp::Services::Navigator::navigateToUri(linkOf("ColorTheObjects"));
    auto* picture = stepUntilFound<QvApp::Quiz::AttributeQuizBaseSprite>(
        h, 60, [](QvApp::Quiz::AttributeQuizBaseSprite* s) { return s->fillable && !s->fillTargets.empty(); });
    if (!picture) {
        state.SkipWithError("ColorTheObjects shows no picture to colour");
        return;
    }
    // The largest region of the picture: its first target, filled in two colours by turns.
    const QvApp::Schema::FloodFillCoordSchema* target = picture->fillTargets.front();
    const float s = static_cast<float>(picture->getSourceImage()->getWidth()) / picture->getContentSize().width;
    const cocos2d::Vec2 point = picture->convertToWorldSpace(
        cocos2d::Vec2((static_cast<float>(target->x) + 0.5f) / s,
                      picture->getContentSize().height - (static_cast<float>(target->y) + 0.5f) / s));
    auto* picker = QvApp::Controls::ColorPicker::getInstance();
    const cocos2d::Color4B colours[] = {QvApp::Common::Utilities::parseHexColor4B(QvApp::Controls::ColorPicker::RED),
                                        QvApp::Common::Utilities::parseHexColor4B(QvApp::Controls::ColorPicker::BLUE)};
    int i = 0;
    for (auto _ : state) {
        picker->setColor(colours[i++ % 2]);
        picture->floodFill(point);
    }
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_ColorTheObjects_FloodFill)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace colouring

namespace sight_words {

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

}  // namespace sight_words

}  // namespace
