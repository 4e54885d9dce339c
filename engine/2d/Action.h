#pragma once

#include "base/Ref.h"

namespace cocos2d {

class Node;

// Something a node does over time, run by the ActionManager (Node::runAction).
//
// Life of an action run on a node:
//   - the manager retains it, and retains the node while the node has actions;
//   - at the first tick after runAction (once the node is running) the manager calls
//     startWithTarget(node), so an action reads its start values (position, opacity, ...) from the
//     node as it is at that tick, and then step(dt); every later tick calls step(dt);
//   - when isDone() answers true after a step, the manager calls stop() and releases the action.
// Removing an action (stopAction, stopAllActions, cleanup) only releases it: stop() is not called,
// and the node keeps the values the action gave it.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, independent copy with the same parameters, not started (the tag is not copied).
    virtual Action* clone() const = 0;
    // The action that undoes this one, or null (with a log line) when there is none.
    virtual Action* reverse() const = 0;

    virtual bool isDone() const;
    // Binds the action to `target` and resets its progress, reading start values from the target.
    virtual void startWithTarget(Node* target);
    // Called once the action has finished (or by a composite that owns it); clears the target.
    virtual void stop();
    // One tick of `dt` seconds.
    virtual void step(float dt);
    // Applies the state at progress `time`, 0 = start, 1 = end.
    virtual void update(float time);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* originalTarget) { _originalTarget = originalTarget; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    // Neither is retained: the ActionManager keeps the target alive while the action runs.
    Node* _originalTarget = nullptr;
    Node* _target = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a known length in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    // Applies the state `time` seconds after the start; a time at or past the duration is the end.
    // Composite actions (Sequence, Spawn, Repeat) drive their children through this, in seconds
    // rather than in progress, so that long and repeated runs keep exact timing. The default calls
    // update() with the matching progress (1 when the duration is 0).
    virtual void updateTime(double time);

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    FiniteTimeAction() = default;

    // Progress in [0, 1] for a time in seconds.
    float progressAt(double time) const;

    float _duration = 0.0f;
};

}  // namespace cocos2d
