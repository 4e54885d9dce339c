/*
 * Runs actions that last for a time. step() adds up frame time, hands the elapsed seconds to
 * updateTime() and marks the action done once they reach the duration. Actions that change a node
 * record its state in startWithTarget() and compute each frame in update() from that state and the
 * progress t, so the start has to come before any step. Sequence, Spawn and Repeat pass the time
 * on to the children they retain, starting and stopping them as their share begins and ends.
 * RepeatForever steps its inner action directly and carries the overshoot into the next
 * repetition.
 */
#include "2d/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "2d/Node.h"
#include "base/Log.h"

namespace cocos2d {

namespace {

// Elapsed time after the first step: small enough to read as progress 0, positive so that an
// action of duration 0 is complete at once. It also absorbs the rounding of frame times summed
// over a second or so (1/60 s as a float is a little off), so a one-second wait ends on frame 60.
constexpr double kFirstStepElapsed = 1e-6;

// Repetitions a RepeatForever may complete within one step beyond the current one; more overshoot
// than that is dropped.
constexpr int kMaxCatchUpRepetitions = 1000;

// Finishes a create(): a good object goes to the autorelease pool, one whose init failed is
// destroyed and the caller gets null. After a failed allocation action is null and ok false, and
// deleting null does nothing.
template <typename T>
T* autoreleased(T* action, bool ok) {
    if (action && ok) {
        action->autorelease();
        return action;
    }
    delete static_cast<Ref*>(action);  // Ref's destructor is public, the action's may not be
    return nullptr;
}

// Takes the first null as the end of the list, so {a, null, b} yields {a} and b is ignored.
std::vector<FiniteTimeAction*> untilNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a : actions) {
        if (!a) break;
        list.push_back(a);
    }
    return list;
}

// The callers return null after this, and the reverse() of Sequence, Spawn, Repeat and
// RepeatForever returns null in turn when a child's does.
void logNoReverse(const char* name) { log("%s has no reverse action", name); }

// Returns the exact end value from t = 1 on, because from + (to - from) can miss it by rounding. A
// t below 0 is not held and extrapolates.
float lerp(float from, float to, float t) { return t >= 1.0f ? to : from + (to - from) * t; }

// Clamps before the cast, since converting a float outside the byte range is undefined. The
// negated test also sends NaN to 0.
uint8_t toByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint8_t>(v);  // truncated, as the engine always has
}

}  // namespace

// ---- ActionInterval -------------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float d) {
    // Negative and NaN durations become 0, which makes the action complete on its first step.
    _duration = d > 0.0f ? d : 0.0f;
    _elapsed = 0.0;
    _firstTick = true;
    _done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _firstTick = true;
    _done = false;
}

// The first step ignores its dt, so time that passed before the action began does not count. With
// a duration of 0.5 and steps of 0.2, _elapsed goes 0.000001, 0.200001, 0.400001, 0.600001, and
// the fourth step finishes the action.
void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = kFirstStepElapsed;
    } else {
        _elapsed += dt;
    }
    // Completion is judged by the same time that updateTime() received, even if a callback changes
    // _elapsed meanwhile. Because _done is written afterwards, the caller has to keep the action
    // alive through the step.
    const double elapsed = _elapsed;
    updateTime(elapsed);
    _done = elapsed >= _duration;
}

// ---- Sequence -------------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* seq = new (std::nothrow) Sequence();
    return autoreleased(seq, seq && seq->init(actions));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo) {
    auto* seq = new (std::nothrow) Sequence();
    return autoreleased(seq, seq && seq->initWithTwoActions(actionOne, actionTwo));
}

// Rejects a null here because init() would take it as the end of the list, and a null second
// action would quietly give a sequence of one.
bool Sequence::initWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo) {
    if (!actionOne || !actionTwo) {
        log("Sequence::initWithTwoActions: an action is null");
        return false;
    }
    return init({actionOne, actionTwo});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    const std::vector<FiniteTimeAction*> list = untilNull(actions);
    if (list.empty()) {
        log("Sequence: no actions given");
        return false;
    }
    // Retained before the old list is released, so an action present in both is not destroyed in
    // between. An action listed twice is retained twice, matching the one release per entry in the
    // destructor.
    for (FiniteTimeAction* a : list) a->retain();
    for (FiniteTimeAction* a : _actions) a->release();
    _actions = list;
    _starts.clear();
    // _starts holds the second at which each child begins: durations 1, 0.5 and 2 give 0, 1 and
    // 1.5, with _total 3.5. _total stays a double, while _duration is the same sum rounded to
    // float.
    double t = 0.0;
    for (FiniteTimeAction* a : _actions) {
        _starts.push_back(t);
        t += a->getDuration();
    }
    _total = t;
    // _current is the index of the running child, or -1 when none runs; _next is the index of the
    // child to start after it.
    _current = -1;
    _next = 0;
    return ActionInterval::initWithDuration(static_cast<float>(t));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : _actions) a->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = -1;
    _next = 0;
}

// Only the running child needs a stop: earlier ones were stopped as they finished, later ones have
// not started. _current is cleared first, so a nested call does not stop the child again.
void Sequence::stop() {
    if (_current >= 0) {
        FiniteTimeAction* a = _actions[static_cast<size_t>(_current)];
        _current = -1;
        a->stop();
    }
    ActionInterval::stop();
}

// From t = 1 on, _duration itself is passed, because the unrounded _total may lie just below the
// float _duration and the end test in updateTime() would then fail.
void Sequence::update(float t) { updateTime(t >= 1.0f ? static_cast<double>(_duration) : t * _total); }

// Brings the children up to the given time, finishing as many as fit in one call. Take durations
// 1, 0 and 0.5 and time 1.2: the first child gets its final update and stop, the second starts and
// finishes, and the third starts and is updated with 0.2. A long frame therefore still runs the
// instant actions between longer ones.
void Sequence::updateTime(double time) {
    const bool end = time >= _duration;
    const size_t count = _actions.size();
    for (;;) {
        if (_current < 0) {
            if (_next >= count) return;
            // At the end the start times are not consulted, so rounding between the float
            // _duration and the double sums cannot leave a last child unstarted.
            if (!end && time < _starts[_next]) return;
            _current = static_cast<int>(_next++);
            _actions[static_cast<size_t>(_current)]->startWithTarget(_target);
        }
        const size_t i = static_cast<size_t>(_current);
        FiniteTimeAction* a = _actions[i];
        const double childEnd = i + 1 < count ? _starts[i + 1] : _total;
        if (end || time >= childEnd) {
            // Finished within this step: its final update and stop, then on to the next child.
            _current = -1;
            // The child gets its own duration, not the sequence's time, so it ends at its final
            // state even when the frame overshoots.
            a->updateTime(a->getDuration());
            a->stop();
            continue;
        }
        a->updateTime(time - _starts[i]);
        return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.push_back(a->clone());
    return Sequence::create(copies);
}

// Reverses each child and the order as well: A then B becomes reverse B, then reverse A. One child
// without a reverse makes the whole result null, since a sequence with a gap would not lead back
// to the start.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return Sequence::create(reversed);
}

// ---- Spawn ----------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new (std::nothrow) Spawn();
    return autoreleased(spawn, spawn && spawn->init(actions));
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2) {
    auto* spawn = new (std::nothrow) Spawn();
    return autoreleased(spawn, spawn && spawn->initWithTwoActions(action1, action2));
}

bool Spawn::initWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2) {
    if (!action1 || !action2) {
        log("Spawn::initWithTwoActions: an action is null");
        return false;
    }
    return init({action1, action2});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    const std::vector<FiniteTimeAction*> list = untilNull(actions);
    if (list.empty()) {
        log("Spawn: no actions given");
        return false;
    }
    for (FiniteTimeAction* a : list) a->retain();
    for (FiniteTimeAction* a : _actions) a->release();
    _actions = list;
    // The spawn lasts as long as its longest child. _running holds one flag per child, set from
    // its start until it finishes or is stopped.
    float longest = 0.0f;
    for (FiniteTimeAction* a : _actions) longest = std::max(longest, a->getDuration());
    _running.assign(_actions.size(), 0);
    return ActionInterval::initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : _actions) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < _actions.size(); ++i) {
        _running[i] = 1;
        _actions[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_running[i]) {
            _running[i] = 0;
            _actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) { updateTime(t >= 1.0f ? static_cast<double>(_duration) : t * static_cast<double>(_duration)); }

// Gives the running children the same time, each capped at its own length. With children of 1 and
// 3 seconds and time 1.2, the first is updated with 1, stopped and left out from then on, while
// the second is updated with 1.2.
void Spawn::updateTime(double time) {
    const bool end = time >= _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        // Tested for each child in turn, since a callback in an earlier one may stop the spawn,
        // which clears the remaining flags.
        if (!_running[i]) continue;
        FiniteTimeAction* a = _actions[i];
        const double d = a->getDuration();
        if (end || time >= d) {
            // Cleared before the final update, so a stop() of the spawn made from inside it passes
            // over this child.
            _running[i] = 0;
            a->updateTime(d);
            a->stop();
        } else {
            a->updateTime(time);
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.push_back(a->clone());
    return Spawn::create(copies);
}

Spawn* Spawn::reverse() const {
    // A shorter child ran at the start, so its reverse runs at the end.
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : _actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        if (a->getDuration() < _duration) {
            // The delay pads the child to the spawn's length: with children of 1 and 3 seconds,
            // the reverse of the first waits 2 seconds and then runs for 1.
            r = Sequence::createWithTwoActions(DelayTime::create(_duration - a->getDuration()), r);
        }
        reversed.push_back(r);
    }
    return Spawn::create(reversed);
}

// ---- Repeat ---------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* repeat = new (std::nothrow) Repeat();
    return autoreleased(repeat, repeat && repeat->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("Repeat: the action is null");
        return false;
    }
    action->retain();
    if (_innerAction) _innerAction->release();
    _innerAction = action;
    _times = times;
    // _total counts the repetitions completed in this run, and _innerRunning tells whether the
    // inner action is between its start and its stop. With _times 0 the duration is 0 and the
    // inner action is not started.
    _total = 0;
    _innerRunning = false;
    return ActionInterval::initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat::~Repeat() {
    if (_innerAction) _innerAction->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _total = 0;
    _innerRunning = false;
    if (_times > 0) {
        _innerAction->startWithTarget(target);
        _innerRunning = true;
    }
}

void Repeat::stop() {
    if (_innerRunning) {
        _innerRunning = false;
        _innerAction->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // Seconds are computed from the inner duration rather than the rounded _duration, so
    // repetition boundaries fall at multiples of the same d that updateTime() divides by.
    updateTime(t >= 1.0f ? static_cast<double>(_duration)
                         : t * static_cast<double>(_innerAction->getDuration()) * _times);
}

// Works out how many repetitions are complete at this time, runs the outstanding ones to their
// end, then updates the one in progress. With d = 0.5, _times 4 and time 1.3, floor(2.6) gives 2
// complete; if _total was 1, the second repetition now gets its final update and stop, and the
// third starts and is updated with 0.3.
void Repeat::updateTime(double time) {
    if (_total >= _times) return;
    const double d = _innerAction->getDuration();
    // This default covers the end of the action and an inner duration of 0, where dividing by d is
    // impossible: the remaining repetitions then finish in this call.
    unsigned int completed = _times;
    if (time < _duration && d > 0.0) {
        const double whole = std::floor(time / d);
        // A quotient that reaches _times leaves the default in place, which also keeps the cast
        // below within the range of unsigned int.
        if (whole < static_cast<double>(_times)) {
            completed = static_cast<unsigned int>(std::max(0.0, whole));
            // The division may round across a boundary; settle on the count the remainder agrees with.
            if (completed < _times && time - static_cast<double>(completed) * d >= d) ++completed;
            if (completed > 0 && time - static_cast<double>(completed) * d < 0.0) --completed;
        }
    }
    while (_total < completed) {
        if (!_innerRunning) {
            _innerAction->startWithTarget(_target);
            _innerRunning = true;
        }
        _innerRunning = false;
        _innerAction->updateTime(d);
        _innerAction->stop();
        ++_total;
    }
    if (_total < _times) {
        if (!_innerRunning) {
            _innerAction->startWithTarget(_target);
            _innerRunning = true;
        }
        _innerAction->updateTime(time - static_cast<double>(_total) * d);
    }
}

Repeat* Repeat::clone() const { return Repeat::create(_innerAction->clone(), _times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = _innerAction->reverse();
    return r ? Repeat::create(r, _times) : nullptr;
}

// ---- RepeatForever --------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new (std::nothrow) RepeatForever();
    return autoreleased(repeat, repeat && repeat->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: the action is null");
        return false;
    }
    action->retain();
    if (_innerAction) _innerAction->release();
    _innerAction = action;
    // The duration is 0 because the action has no end of its own. step() is overridden and does
    // not touch _done, so that flag stays false after a start.
    return ActionInterval::initWithDuration(0.0f);
}

RepeatForever::~RepeatForever() {
    if (_innerAction) _innerAction->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _innerAction->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_target) _innerAction->stop();
    ActionInterval::stop();
}

// The inner action keeps its own clock, and time beyond its end goes into the next repetition, so
// the cycle does not drift with the frame rate. With d = 0.5 and the inner clock at 1.7, over is
// 1.2: two whole repetitions run within this step and a third starts at 0.2.
void RepeatForever::step(float dt) {
    ActionInterval* inner = _innerAction;
    inner->step(dt);
    if (!inner->isDone()) return;

    const double d = inner->getDuration();
    // Without this branch the loop below would find a whole repetition in any overshoot, and
    // fmod() by 0 would give NaN.
    if (d <= 0.0) {
        // Once per step: the next repetition starts at the next step.
        inner->stop();
        inner->startWithTarget(_target);
        return;
    }
    double over = inner->_elapsed - d;
    for (int whole = 0;; ++whole) {
        inner->stop();
        inner->startWithTarget(_target);
        if (over >= d && whole < kMaxCatchUpRepetitions) {
            inner->updateTime(d);  // a whole repetition fits in the overshoot
            over -= d;
            continue;
        }
        // over can still reach d here only at the cap; the remainder keeps the place within the
        // cycle while the whole repetitions are dropped.
        if (over >= d) over = std::fmod(over, d);
        // startWithTarget() has set _firstTick again; left set, it would make the next step
        // replace the carried time with kFirstStepElapsed.
        inner->_firstTick = false;
        inner->_elapsed = over;
        inner->updateTime(over);
        break;
    }
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(_innerAction->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = _innerAction->reverse();
    return r ? RepeatForever::create(r) : nullptr;
}

// ---- DelayTime ------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float d) {
    auto* delay = new (std::nothrow) DelayTime();
    return autoreleased(delay, delay && delay->initWithDuration(d));
}

// Nothing changes on the node; the action only takes up time, for instance as the padding in
// Spawn::reverse().
void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }

DelayTime* DelayTime::reverse() const { return DelayTime::create(_duration); }

// ---- MoveBy / MoveTo ------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& deltaPosition) {
    auto* move = new (std::nothrow) MoveBy();
    // The false marks a 2D move: the z of 0 is a filler that applyPosition() drops.
    return autoreleased(move, move && move->initWithDuration(duration, Vec3(deltaPosition.x, deltaPosition.y, 0.0f), false));
}

MoveBy* MoveBy::create(float duration, const Vec3& deltaPosition) {
    auto* move = new (std::nothrow) MoveBy();
    return autoreleased(move, move && move->initWithDuration(duration, deltaPosition, true));
}

bool MoveBy::initWithDuration(float duration, const Vec3& deltaPosition, bool is3D) {
    _positionDelta = deltaPosition;
    _is3D = is3D;
    return ActionInterval::initWithDuration(duration);
}

Vec3 MoveBy::currentPosition() const {
    if (_is3D) return _target->getPosition3D();
    const Vec2& p = _target->getPosition();
    return Vec3(p.x, p.y, 0.0f);
}

void MoveBy::applyPosition(const Vec3& position) {
    if (_is3D) {
        _target->setPosition3D(position);
    } else {
        _target->setPosition(Vec2(position.x, position.y));
    }
}

// The target must not be null, as its position is read here. Each start takes the node's current
// place as the new origin, so a repeated MoveBy goes on from where the last run ended.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = currentPosition();
    _previousPosition = _startPosition;
    _offset = Vec3::ZERO;
}

// Whatever moved the node since the last update is added to _offset and kept, so several moves on
// one node add up. From x = 0 with a delta of 10, t = 0.5 sets 5; if other code then puts the node
// at 7, _offset becomes 2 and t = 0.6 sets 0 + 2 + 6 = 8.
void MoveBy::update(float t) {
    if (!_target) return;
    _offset = _offset + (currentPosition() - _previousPosition);
    const Vec3 position = _startPosition + _offset + _positionDelta * t;
    applyPosition(position);
    _previousPosition = position;
}

// Built without create(), whose overloads fix _is3D by the vector type; the stored delta is a Vec3
// for 2D moves too.
MoveBy* MoveBy::clone() const {
    auto* move = new (std::nothrow) MoveBy();
    return autoreleased(move, move && move->initWithDuration(_duration, _positionDelta, _is3D));
}

MoveBy* MoveBy::reverse() const {
    auto* move = new (std::nothrow) MoveBy();
    return autoreleased(move, move && move->initWithDuration(_duration, _positionDelta * -1.0f, _is3D));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* move = new (std::nothrow) MoveTo();
    return autoreleased(move, move && move->initWithDuration(duration, Vec3(position.x, position.y, 0.0f), false));
}

MoveTo* MoveTo::create(float duration, const Vec3& position) {
    auto* move = new (std::nothrow) MoveTo();
    return autoreleased(move, move && move->initWithDuration(duration, position, true));
}

bool MoveTo::initWithDuration(float duration, const Vec3& position, bool is3D) {
    _endPosition = position;
    // The real delta depends on where the node is, so it stays zero until startWithTarget()
    // computes it.
    return MoveBy::initWithDuration(duration, Vec3::ZERO, is3D);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _positionDelta = _endPosition - _startPosition;
}

void MoveTo::update(float t) {
    if (!_target) return;
    if (t < 1.0f) {
        MoveBy::update(t);
        return;
    }
    // Land exactly on the end point, plus whatever others moved the node by meanwhile.
    _offset = _offset + (currentPosition() - _previousPosition);
    const Vec3 position = _endPosition + _offset;
    applyPosition(position);
    _previousPosition = position;
}

MoveTo* MoveTo::clone() const {
    auto* move = new (std::nothrow) MoveTo();
    return autoreleased(move, move && move->initWithDuration(_duration, _endPosition, _is3D));
}

MoveTo* MoveTo::reverse() const {
    logNoReverse("MoveTo");
    return nullptr;
}

// ---- JumpBy / JumpTo ------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& position, float height, int jumps) {
    auto* jump = new (std::nothrow) JumpBy();
    return autoreleased(jump, jump && jump->initWithDuration(duration, position, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    _delta = position;
    _height = height;
    _jumps = jumps;
    _exactEnd = false;
    return ActionInterval::initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
    _offset = Vec2::ZERO;
}

void JumpBy::update(float t) {
    if (!_target) return;
    _offset += _target->getPosition() - _previousPosition;
    Vec2 position;
    if (t >= 1.0f) {
        // A JumpTo lands on its stored end point, since start plus delta may miss it by rounding.
        position = (_exactEnd ? _endPosition : _startPosition + _delta) + _offset;
    } else {
        // frac is the progress within the current jump, and height * 4 * frac * (1 - frac) is a
        // parabola that is 0 at both ends and reaches the height in the middle. With 2 jumps of
        // height 100, t = 0.25 gives frac 0.5 and a rise of 100, on top of a quarter of _delta.y.
        const float frac = std::fmod(t * static_cast<float>(_jumps), 1.0f);
        const float y = _height * 4.0f * frac * (1.0f - frac) + _delta.y * t;
        const float x = _delta.x * t;
        position = _startPosition + _offset + Vec2(x, y);
    }
    _target->setPosition(position);
    _previousPosition = position;
}

JumpBy* JumpBy::clone() const { return JumpBy::create(_duration, _delta, _height, _jumps); }

// Only the displacement is negated; the height stays, so the way back arcs to the same side.
JumpBy* JumpBy::reverse() const { return JumpBy::create(_duration, -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* jump = new (std::nothrow) JumpTo();
    return autoreleased(jump, jump && jump->initWithDuration(duration, position, height, jumps));
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    const bool ok = JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps);
    _endPosition = position;
    // Has to follow the base init, which clears it.
    _exactEnd = true;
    return ok;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _endPosition - _startPosition;
}

JumpTo* JumpTo::clone() const { return JumpTo::create(_duration, _endPosition, _height, _jumps); }

JumpTo* JumpTo::reverse() const {
    logNoReverse("JumpTo");
    return nullptr;
}

// ---- ScaleTo / ScaleBy ----------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float s) { return create(duration, s, s); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* scale = new (std::nothrow) ScaleTo();
    return autoreleased(scale, scale && scale->initWithDuration(duration, sx, sy));
}

bool ScaleTo::initWithDuration(float duration, float sx, float sy) {
    _endScaleX = sx;
    _endScaleY = sy;
    return ActionInterval::initWithDuration(duration);
}

// _toX and _toY are the scales to reach. They are kept apart from _endScaleX and _endScaleY so
// that ScaleBy can derive them anew on each start without altering the factors that its clone()
// and reverse() read.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _toX = _endScaleX;
    _toY = _endScaleY;
}

void ScaleTo::update(float t) {
    if (!_target) return;
    // A uniform scale carries the depth along while the node's depth follows its width, as
    // setScale(s) sets all three: a node grown from setScale(0) must not keep a depth of 0 (its
    // transform would have no inverse and touches could not be converted into it).
    const bool depthFollows = _endScaleX == _endScaleY && _target->getScaleZ() == _target->getScaleX();
    const float x = lerp(_startScaleX, _toX, t);
    // depthFollows has to be worked out before this call, which changes the width it compares the
    // depth with.
    _target->setScaleX(x);
    _target->setScaleY(lerp(_startScaleY, _toY, t));
    if (depthFollows) _target->setScaleZ(x);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(_duration, _endScaleX, _endScaleY); }

ScaleTo* ScaleTo::reverse() const {
    logNoReverse("ScaleTo");
    return nullptr;
}

ScaleBy* ScaleBy::create(float duration, float s) { return create(duration, s, s); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* scale = new (std::nothrow) ScaleBy();
    return autoreleased(scale, scale && scale->initWithDuration(duration, sx, sy));
}

// The base call sets _toX and _toY as if the factors were absolute scales, so they are overwritten
// after it: a start scale of 1.5 with factor 2 goes to 3.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _toX = _startScaleX * _endScaleX;
    _toY = _startScaleY * _endScaleY;
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(_duration, _endScaleX, _endScaleY); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse, while a factor of 2 reverses to 0.5.
    if (_endScaleX == 0.0f || _endScaleY == 0.0f) {
        logNoReverse("ScaleBy with factor 0");
        return nullptr;
    }
    return ScaleBy::create(_duration, 1.0f / _endScaleX, 1.0f / _endScaleY);
}

// ---- RotateTo / RotateBy --------------------------------------------------------------------------

namespace {

// Start angle modulo 360, turn wrapped into [-180, 180].
void shortTurn(float& startAngle, float& diffAngle, float dstAngle) {
    // fmod() keeps the sign and leaves diffAngle between -360 and 360, so one correction is
    // enough. From 350 to 10 the difference of -340 becomes 20, and the node ends at 370, which
    // looks the same as 10. A difference of exactly 180 or -180 keeps its direction.
    startAngle = std::fmod(startAngle, 360.0f);
    diffAngle = std::fmod(dstAngle - startAngle, 360.0f);
    if (diffAngle > 180.0f) diffAngle -= 360.0f;
    if (diffAngle < -180.0f) diffAngle += 360.0f;
}

}  // namespace

RotateTo* RotateTo::create(float duration, float dstAngle) { return create(duration, dstAngle, dstAngle); }

RotateTo* RotateTo::create(float duration, float dstAngleX, float dstAngleY) {
    auto* rotate = new (std::nothrow) RotateTo();
    return autoreleased(rotate, rotate && rotate->initWithDuration(duration, dstAngleX, dstAngleY));
}

bool RotateTo::initWithDuration(float duration, float dstAngleX, float dstAngleY) {
    _dstAngleX = dstAngleX;
    _dstAngleY = dstAngleY;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngleX = target->getRotationSkewX();
    _startAngleY = target->getRotationSkewY();
    shortTurn(_startAngleX, _diffAngleX, _dstAngleX);
    shortTurn(_startAngleY, _diffAngleY, _dstAngleY);
}

void RotateTo::update(float t) {
    if (!_target) return;
    _target->setRotationSkewX(_startAngleX + _diffAngleX * t);
    _target->setRotationSkewY(_startAngleY + _diffAngleY * t);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(_duration, _dstAngleX, _dstAngleY); }

RotateTo* RotateTo::reverse() const {
    logNoReverse("RotateTo");
    return nullptr;
}

RotateBy* RotateBy::create(float duration, float deltaAngle) { return create(duration, deltaAngle, deltaAngle); }

RotateBy* RotateBy::create(float duration, float deltaAngleX, float deltaAngleY) {
    auto* rotate = new (std::nothrow) RotateBy();
    return autoreleased(rotate, rotate && rotate->initWithDuration(duration, deltaAngleX, deltaAngleY));
}

bool RotateBy::initWithDuration(float duration, float deltaAngleX, float deltaAngleY) {
    _deltaAngleX = deltaAngleX;
    _deltaAngleY = deltaAngleY;
    return ActionInterval::initWithDuration(duration);
}

// Nothing is wrapped as in RotateTo, so a delta of 720 makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngleX = target->getRotationSkewX();
    _startAngleY = target->getRotationSkewY();
}

void RotateBy::update(float t) {
    if (!_target) return;
    _target->setRotationSkewX(_startAngleX + _deltaAngleX * t);
    _target->setRotationSkewY(_startAngleY + _deltaAngleY * t);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(_duration, _deltaAngleX, _deltaAngleY); }

RotateBy* RotateBy::reverse() const { return RotateBy::create(_duration, -_deltaAngleX, -_deltaAngleY); }

// ---- FadeTo / FadeIn / FadeOut --------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* fade = new (std::nothrow) FadeTo();
    return autoreleased(fade, fade && fade->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    _toOpacity = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    _target->setOpacity(toByte(lerp(_fromOpacity, _toOpacity, t)));
}

FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _toOpacity); }

FadeTo* FadeTo::reverse() const {
    logNoReverse("FadeTo");
    return nullptr;
}

// Fades from the opacity the node has at the start, not from 0, so a node already at 255 shows no
// change.
FadeIn* FadeIn::create(float d) {
    auto* fade = new (std::nothrow) FadeIn();
    return autoreleased(fade, fade && fade->initWithDuration(d, 255));
}

FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float d) {
    auto* fade = new (std::nothrow) FadeOut();
    return autoreleased(fade, fade && fade->initWithDuration(d, 0));
}

FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// ---- TintTo / TintBy ------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* tint = new (std::nothrow) TintTo();
    return autoreleased(tint, tint && tint->initWithDuration(duration, red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }

bool TintTo::initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    _to = Color3B(red, green, blue);
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B(toByte(lerp(_from.r, _to.r, t)), toByte(lerp(_from.g, _to.g, t)),
                              toByte(lerp(_from.b, _to.b, t))));
}

TintTo* TintTo::clone() const { return TintTo::create(_duration, _to); }

TintTo* TintTo::reverse() const {
    logNoReverse("TintTo");
    return nullptr;
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* tint = new (std::nothrow) TintBy();
    return autoreleased(tint, tint && tint->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue));
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B& c = target->getColor();
    _fromR = c.r;
    _fromG = c.g;
    _fromB = c.b;
}

void TintBy::update(float t) {
    if (!_target) return;
    // Each frame is computed from the recorded start color, so clamping does not build up from
    // frame to frame. A channel at 200 with a delta of 100 ends at 255, and running the reverse
    // from there ends at 155, not 200.
    _target->setColor(Color3B(toByte(_fromR + _deltaR * t), toByte(_fromG + _deltaG * t), toByte(_fromB + _deltaB * t)));
}

TintBy* TintBy::clone() const { return TintBy::create(_duration, _deltaR, _deltaG, _deltaB); }

TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return TintBy::create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                          static_cast<int16_t>(-_deltaB));
}

// ---- Blink ----------------------------------------------------------------------------------------

Blink* Blink::create(float duration, int blinks) {
    auto* blink = new (std::nothrow) Blink();
    return autoreleased(blink, blink && blink->initWithDuration(duration, blinks));
}

bool Blink::initWithDuration(float duration, int blinks) {
    _times = blinks;
    return ActionInterval::initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalState = target->isVisible();
}

void Blink::stop() {
    // The last update may leave the node hidden, so the visibility recorded at the start is put
    // back, before the base stop() ends the run.
    if (_target) _target->setVisible(_originalState);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // With a count of 0 there is no slice to divide by; the action then only lasts its time.
    if (!_target || isDone() || _times <= 0) return;
    const float slice = 1.0f / static_cast<float>(_times);
    // Each blink hides the node for the first half of its slice and shows it for the second. With
    // 2 blinks the slice is 0.5, so t = 0.1 hides, 0.3 shows and 0.6 hides again.
    const float m = std::fmod(t, slice);
    _target->setVisible(m > slice / 2.0f);
}

Blink* Blink::clone() const { return Blink::create(_duration, _times); }

Blink* Blink::reverse() const { return Blink::create(_duration, _times); }

}  // namespace cocos2d
