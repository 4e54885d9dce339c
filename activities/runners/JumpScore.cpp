#include "runners/JumpScore.h"

#include <utility>

#include "2d/Node.h"

namespace QvApp {
namespace Playfold {

namespace {
const char* const settleKey = "jumpScoreSettle";
const char* const hitShowsKey = "jumpScoreHitShows";
// How long the runner runs on unhurt after a landing before the jump's points come: about the
// time an obstacle it came down onto, or just in front of, takes to meet it. The next obstacle is
// never that near.
constexpr float kLandingGrace = 0.5f;
// How long a hit shows on the runner: it blinks twice (blinkTwice, 0.8 s). A jump that takes off
// meanwhile leaves from the obstacle that hit it, the heart going as it rises.
constexpr float kHitShows = 0.8f;
}  // namespace

JumpScore::JumpScore(cocos2d::Node* layer, int points, std::function<void(int)> score)
    : _layer(layer), _points(points), _score(std::move(score)) {}

void JumpScore::takeOff() {
    settle();
    _pending = true;
    _inAir = true;
    _hurt = _hitShowing;
}

void JumpScore::landed() {
    if (!_pending) return;
    _inAir = false;
    _layer->scheduleOnce([this](float) { settle(); }, kLandingGrace, settleKey);
}

void JumpScore::hit() {
    if (_pending) _hurt = true;
    _hitShowing = true;
    _layer->unschedule(hitShowsKey);
    _layer->scheduleOnce([this](float) { _hitShowing = false; }, kHitShows, hitShowsKey);
}

void JumpScore::settle() {
    if (!_pending || _inAir) return;
    _pending = false;
    _layer->unschedule(settleKey);
    if (!_hurt && _score) _score(_points);
}

}  // namespace Playfold
}  // namespace QvApp
