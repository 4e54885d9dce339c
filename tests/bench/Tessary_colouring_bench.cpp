// The colouring page and the scratch pad in the whole program, offscreen: the CPU time of one frame
// while a finger scratches the scratch pad, and of one flood fill of a ColorTheObjects picture.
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
#include "framework/AttributeQuizBaseSprite.h"
#include "games/literacy/ScratchPad.h"
#include "platform/Image.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace {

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

}  // namespace
