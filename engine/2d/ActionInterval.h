#pragma once

#include <cstdint>
#include <vector>

#include "2d/Action.h"
#include "base/Types.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace cocos2d {

// An action that runs over a duration. All timing here is linear.
//
// Timing: the first step (the tick after the action starts) puts the elapsed time at a tiny
// positive value, whatever dt is, so the first update is at progress ~0 and an action of duration 0
// completes in the step it starts. Each later step adds dt. Every step applies
// updateTime(elapsed), which by default calls update(t) with t = elapsed / duration clamped to
// [0, 1]; the action is done once the elapsed time reaches the duration (the last update is t = 1).
//
// Writing a new interval action: derive from ActionInterval, call initWithDuration(d) from the
// create function, override update(float t) (progress in [0, 1]) and, to read start values from
// the target, startWithTarget (call ActionInterval::startWithTarget first). Override stop() to
// undo temporary state (call ActionInterval::stop last), clone() and reverse(). The protected
// members below are the state the base class keeps: _target (the node, null after stop()),
// _elapsed (seconds since the start), _firstTick (no step yet) and _done.
class ActionInterval : public FiniteTimeAction {
public:
    // A negative duration counts as 0.
    bool initWithDuration(float d);

    float getElapsed() const { return static_cast<float>(_elapsed); }

    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    ActionInterval() = default;

    double _elapsed = 0.0;
    bool _firstTick = true;
    bool _done = false;

    friend class RepeatForever;
};

// Runs its actions one after another; lasts the sum of their durations. Each child starts (reading
// its start values) when the sequence reaches it. When one step carries the sequence past several
// children, each of them gets its final update and stop, in order, within that step, so a list of
// instant actions runs completely in one step.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c) or Sequence::create(a, b, c, nullptr): the list ends at the first null.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    // The list ends at the first null entry. An empty list logs and gives null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo);

    bool init(const std::vector<FiniteTimeAction*>& actions);
    bool initWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

protected:
    Sequence() = default;
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<double> _starts;              // start time of each child within the sequence
    double _total = 0.0;                      // exact sum of the children's durations
    int _current = -1;                        // child started and not yet finished, or -1
    size_t _next = 0;                         // next child to start
};

// Runs its actions together, all started at once; lasts as long as the longest. Each child gets its
// final update and stop when its own duration is over (instant children at the first step).
class Spawn : public ActionInterval {
public:
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    // The list ends at the first null entry. An empty list logs and gives null.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2);

    bool init(const std::vector<FiniteTimeAction*>& actions);
    bool initWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

protected:
    Spawn() = default;
    ~Spawn() override;

private:
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<char> _running;               // child started and not yet finished
};

// Runs an action `times` times in a row. Repetitions are counted, not derived from the progress,
// so counts up to 2^31 - 1 stay exact; each repetition ends with the inner action's final update
// and stop, and the next one starts it again from the target's values.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

protected:
    Repeat() = default;
    ~Repeat() override;

private:
    FiniteTimeAction* _innerAction = nullptr;  // retained
    unsigned int _times = 0;
    unsigned int _total = 0;   // repetitions completed
    bool _innerRunning = false;
};

// Repeats an interval action until it is stopped; never done. The time by which a step overshoots
// the end of a repetition is carried into the next one (whole repetitions included, up to a
// bound), so the pace does not depend on the frame rate. An inner action of duration 0 runs once
// per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

protected:
    RepeatForever() = default;
    ~RepeatForever() override;

private:
    ActionInterval* _innerAction = nullptr;  // retained
};

// Waits. DelayTime::create(0) finishes in the step it starts.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);

    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

// Moves by a delta. Movers stack: each step adds this action's progress since its previous step to
// the node's current position, so concurrent movers compose and a position set meanwhile (a drag)
// is kept. The Vec3 form also moves z; the Vec2 forms leave z alone.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& deltaPosition);
    static MoveBy* create(float duration, const Vec3& deltaPosition);
    bool initWithDuration(float duration, const Vec3& deltaPosition, bool is3D);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy() = default;

    Vec3 currentPosition() const;
    void applyPosition(const Vec3& position);

    bool _is3D = false;
    Vec3 _positionDelta;
    Vec3 _startPosition;
    Vec3 _previousPosition;
    Vec3 _offset;  // moves made by others since the start
};

// Moves to a point from wherever the node is when the action starts; stacks as MoveBy does.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    static MoveTo* create(float duration, const Vec3& position);
    bool initWithDuration(float duration, const Vec3& position, bool is3D);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;  // none: logs, null

protected:
    MoveTo() = default;

    Vec3 _endPosition;
};

// Jumps by a delta in `jumps` parabolic hops of the given height; stacks like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy() = default;

    Vec2 _startPosition;
    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 0;
    Vec2 _previousPosition;
    Vec2 _offset;
    bool _exactEnd = false;  // JumpTo: land exactly on the end point (plus others' moves)
    Vec2 _endPosition;
};

// Jumps to a point from wherever the node is when the action starts.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;  // none: logs, null

protected:
    JumpTo() = default;
};

// Scales to a value from the node's scale at the start.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    bool initWithDuration(float duration, float sx, float sy);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;  // none: logs, null

protected:
    ScaleTo() = default;

    float _startScaleX = 1.0f, _startScaleY = 1.0f;
    float _endScaleX = 1.0f, _endScaleY = 1.0f;  // the target values
    float _toX = 1.0f, _toY = 1.0f;              // where this run ends
};

// Multiplies the node's scale at the start by a factor.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s);
    static ScaleBy* create(float duration, float sx, float sy);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

protected:
    ScaleBy() = default;
};

// Turns to an angle (degrees, clockwise) the short way: the start angle is taken modulo 360 and the
// turn wrapped into [-180, 180], so the node ends at start + turn, which may differ from the
// requested angle by a multiple of 360. The two-angle form turns the x and y rotation skews.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float dstAngle);
    static RotateTo* create(float duration, float dstAngleX, float dstAngleY);
    bool initWithDuration(float duration, float dstAngleX, float dstAngleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;  // none: logs, null

protected:
    RotateTo() = default;

    float _dstAngleX = 0.0f, _dstAngleY = 0.0f;
    float _startAngleX = 0.0f, _startAngleY = 0.0f;
    float _diffAngleX = 0.0f, _diffAngleY = 0.0f;
};

// Turns by an angle (degrees, clockwise) from the node's rotation at the start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    static RotateBy* create(float duration, float deltaAngleX, float deltaAngleY);
    bool initWithDuration(float duration, float deltaAngleX, float deltaAngleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;

    float _deltaAngleX = 0.0f, _deltaAngleY = 0.0f;
    float _startAngleX = 0.0f, _startAngleY = 0.0f;
};

// Fades from the node's opacity at the start to a value. Intermediate values are truncated.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;  // none: logs, null

protected:
    FadeTo() = default;

    uint8_t _toOpacity = 255;
    uint8_t _fromOpacity = 255;
};

// Fades from the current opacity to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut

protected:
    FadeIn() = default;
};

// Fades from the current opacity to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn

protected:
    FadeOut() = default;
};

// Tints from the node's colour at the start to a colour. Intermediate values are truncated.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;  // none: logs, null

protected:
    TintTo() = default;

    Color3B _to;
    Color3B _from;
};

// Tints by signed deltas from the node's colour at the start; each channel stays within 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

protected:
    TintBy() = default;

    int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
    int16_t _fromR = 0, _fromG = 0, _fromB = 0;
};

// Blinks `blinks` times over the duration; stop() restores the visibility the node had at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override;
    Blink* reverse() const override;

protected:
    Blink() = default;

    int _times = 0;
    bool _originalState = true;
};

}  // namespace cocos2d
