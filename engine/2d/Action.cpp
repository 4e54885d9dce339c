/*
 * Gives actions their defaults: finished at once and idle on ticks until a subclass overrides
 * them, with elapsed seconds turned into progress for timed ones.
 */
#include "2d/Action.h"

#include <algorithm>

namespace cocos2d {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

float FiniteTimeAction::progressAt(double time) const {
    // Checking for a zero duration first avoids dividing by it; 0.5 s of 2 s gives 0.25.
    if (_duration <= 0.0f || time >= _duration) return 1.0f;
    return static_cast<float>(std::max(0.0, time / _duration));
}

void FiniteTimeAction::updateTime(double time) { update(progressAt(time)); }

}  // namespace cocos2d
