/*
 * Reports drag steps to a callback and, after release, a shrinking distance each frame. A begin
 * clears the old motion, moves record _lastDelta, and the end turns it into _velocity, which
 * step() uses up until it unschedules itself.
 */
#include "controls/AcceleratedScrollBehavior.h"

#include <cmath>
#include <cstdint>

#include "base/Scheduler.h"
#include "base/Touch.h"

namespace QvApp {
namespace Controls {

AcceleratedScrollBehavior::AcceleratedScrollBehavior(cocos2d::Node* target, std::function<void(float)> onScroll,
                                                     AcceleratedScrollDirection direction)
    : _target(target), _onScroll(std::move(onScroll)), _direction(direction) {
    // The object's address makes the key differ between behaviours alive at once, so several can
    // share one target without touching each other's schedule.
    _key = "AcceleratedScrollBehavior" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

AcceleratedScrollBehavior::~AcceleratedScrollBehavior() {
    // The scheduled lambda captures this and must not outlive it. The target isn't retained, so it
    // has to live at least as long as this object.
    if (_target) _target->unschedule(_key);
}

float AcceleratedScrollBehavior::along(const cocos2d::Vec2& v) const {
    return _direction == AcceleratedScrollDirection::Horizontal ? v.x : v.y;
}

void AcceleratedScrollBehavior::onTouchesBegan(const std::vector<cocos2d::Touch*>&) {
    _velocity = 0.0f;
    // Without this, a tap with no move would fling with the previous drag's last step.
    _lastDelta = 0.0f;
    if (_target) _target->unschedule(_key);
}

void AcceleratedScrollBehavior::onTouchesMoved(const std::vector<cocos2d::Touch*>& touches) {
    if (touches.empty()) return;
    _lastDelta = along(touches.front()->getDelta());
    if (_onScroll) _onScroll(_lastDelta);
}

void AcceleratedScrollBehavior::onTouchesEnded(const std::vector<cocos2d::Touch*>&) {
    _velocity = _lastDelta * 60.0f;  // the last step's speed, in points per second at 60 frames
    // A last step of 4 points gives 240 points per second and coasts; 0.05 gives 3 and stops at
    // once.
    if (std::fabs(_velocity) < 5.0f) {
        _velocity = 0.0f;
        return;
    }
    if (_target) _target->schedule([this](float dt) { step(dt); }, _key);
}

void AcceleratedScrollBehavior::step(float dt) {
    if (_velocity == 0.0f) return;
    // The distance uses the speed before decay: 240 at dt 1/60 gives 4 points, then the speed
    // drops to about 228. Raising to the power dt keeps the slowdown the same at any frame rate.
    float d = _velocity * dt;
    _velocity *= std::pow(0.05f, dt);  // loses 95% of its speed per second
    if (std::fabs(_velocity) < 5.0f) {
        _velocity = 0.0f;
        if (_target) _target->unschedule(_key);
    }
    // Called after the stop test, so isCoasting() is already false when the callback gets the last
    // distance.
    if (_onScroll) _onScroll(d);
}

}  // namespace Controls
}  // namespace QvApp
