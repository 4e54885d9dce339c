#pragma once

#include <functional>

#include "2d/Action.h"
#include "math/Vec2.h"

namespace cocos2d {

// An action of duration 0: its one update(1) happens in the step in which it starts (or when the
// enclosing Sequence or Spawn reaches it).
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    ActionInstant() = default;

    bool _done = false;
};

// Calls a function. The action is kept alive while the function runs, so the function may stop
// the actions of its node or remove the node.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    bool initWithFunction(const std::function<void()>& func);

    virtual void execute();
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;  // a copy

protected:
    CallFunc() = default;

    std::function<void()> _function;
};

// Calls a function with the node that runs the action.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(const std::function<void(Node*)>& func);
    bool initWithFunction(const std::function<void(Node*)>& func);

    void execute() override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;  // a copy

protected:
    CallFuncN() = default;

    std::function<void(Node*)> _functionN;
};

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& pos);

    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;  // a copy

protected:
    Place() = default;

    Vec2 _position;
};

class Hide;

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;  // a Hide

protected:
    Show() = default;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // a Show

protected:
    Hide() = default;
};

// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;  // a copy

protected:
    ToggleVisibility() = default;
};

// Removes the node from its parent, with cleanup (its actions and timers stop) unless told not to.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool isNeedCleanUp = true);

    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;  // a copy

protected:
    RemoveSelf() = default;

    bool _isNeedCleanUp = true;
};

}  // namespace cocos2d
