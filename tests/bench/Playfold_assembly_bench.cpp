// The assembly and space activities in the whole program, offscreen, one section (namespace) per
// game. The games share the process and its program; --benchmark_filter=<game> runs one alone.
//
// The vehicle-building activity in the whole program, offscreen: the time from its link to its
// first drawn frame, and the CPU time of one frame while a part is dragged across the screen (the
// drag tests the part against every shadow on each move).
//
// The space activity in the whole program, offscreen: the time from its link to its first drawn
// frame (the intro), and the CPU time of one frame of the flight with the objects falling (each
// frame moves them, every fifth tests them against the ship, the sky scrolls).
#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessHarness.h"
#include "ProgramHarness.h"
#include "Playfold/CarPartsAssemblingActivityLayer.h"
#include "services/Navigator.h"

namespace {

namespace car_parts {

const char* const kLink = "appprotocol://page?id=Playfold.CarPartsAssemblingActivityLayer";

void BM_CarParts_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "CarPartsAssemblingActivityLayer",
                                     [&h] { return h.find("vehicleParent") != nullptr; });
}
BENCHMARK(BM_CarParts_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CarParts_FrameWhileDragging(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    // The rotation goes on over the visits of the other benchmark: the vehicle this entry builds.
    const int n = (9 + QvApp::Playfold::CarPartsAssemblingActivityLayer::currentSetCounter()) % 18 + 1;
    const std::string wheel = "peg_vehicle" + std::to_string(n) + "_wheel_back";
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!curiola::bench::stepUntil(h, [&h, &wheel] { return h.find(wheel) != nullptr; }, 30)) {
        state.SkipWithError("the car activity did not open");
        return;
    }
    h.step(10);
    cocos2d::Node* part = h.find(wheel);
    // Back and forth over the sky above the vehicle, never onto the wheel's own shadow.
    const cocos2d::Vec2 start = QvApp::HeadlessHarness::centreOf(part);
    h.touchDown(start);
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 120) / 120.0f;
        const float x = t < 0.5f ? t * 2 : 2 - t * 2;
        h.touchMove(start + cocos2d::Vec2(x * 160, 0));  // one frame per move
    }
    h.touchUp(start);
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
BENCHMARK(BM_CarParts_FrameWhileDragging)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace car_parts

namespace space_flight {

const char* const kLink = "appprotocol://page?id=Playfold.SpaceActivityScene";

void BM_Space_LinkToFirstFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    curiola::bench::linkToFirstFrame(state, kLink, "SpaceActivityScene", [&h] { return h.find("character_cat") != nullptr; });
}
BENCHMARK(BM_Space_LinkToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// Plays to the flight as a child does: a character, the four parts, a planet.
bool reachTheFlight(QvApp::HeadlessHarness& h) {
    using curiola::bench::stepUntil;
    QvApp::Services::Navigator::navigateToUri(kLink);
    if (!stepUntil(h, [&h] { return h.find("character_cat") != nullptr; }, 30)) return false;
    h.stepSeconds(3.0f);  // the characters fade in
    h.tapNode(h.find("character_cat"));
    if (!stepUntil(h, [&h] { return h.find("part_spaceship_body") != nullptr; }, 600)) return false;
    for (const char* part : {"body", "wing_left", "wing_right", "window"}) {
        cocos2d::Node* piece = h.find(std::string("part_spaceship_") + part);
        cocos2d::Node* outline = h.find(std::string("outline_spaceship_") + part + "_outline");
        if (!piece || !outline) return false;
        h.drag(QvApp::HeadlessHarness::centreOf(piece), QvApp::HeadlessHarness::centreOf(outline));
        h.step(2);
    }
    if (!stepUntil(h, [&h] { return h.find("solar_planet_mars") != nullptr; }, 600)) return false;
    h.tapNode(h.find("solar_planet_mars"));
    return stepUntil(h, [&h] { return h.find("gameplay_layer_spaceship") != nullptr; }, 30);
}

void BM_Space_FlightFrame(benchmark::State& state) {
    QvApp::HeadlessHarness& h = curiola::bench::programHarness();
    if (!h.started() || !reachTheFlight(h)) {
        state.SkipWithError("the flight was not reached");
        return;
    }
    h.stepSeconds(3.0f);  // the objects are on screen
    curiola::bench::FrameCosts costs(state);
    for (auto _ : state) h.step(1);
    costs.report();
    QvApp::Services::Navigator::navigateToHome();
    h.step(3);
}
// 20 s of the 25 s flight at 60 frames a second.
BENCHMARK(BM_Space_FlightFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace space_flight

}  // namespace
