/*
 * Applies one-shot effects to a node or calls a function, with no progress over time. step() marks
 * the action done and calls update(1), where the concrete class acts on _target. The updates
 * ignore their progress argument, so calling one twice performs the effect twice. The create()
 * functions hand out autoreleased objects, so a caller who wants to keep one has to retain it.
 */
#include "2d/ActionInstant.h"

#include <new>

#include "2d/Node.h"

namespace cocos2d {

namespace {

// A null from new (std::nothrow) passes straight through, so create() reports a failed allocation
// by returning null.
template <typename T>
T* autoreleased(T* action) {
    if (action) action->autorelease();
    return action;
}

}  // namespace

// ---- ActionInstant --------------------------------------------------------------------------------

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Cleared so that the same object can run again after an earlier run finished.
    _done = false;
}

void ActionInstant::step(float) {
    // Set before update(), because the effect may drop the last reference to this action; no
    // member is touched once update() returns.
    _done = true;
    update(1.0f);
}

// ---- CallFunc / CallFuncN -------------------------------------------------------------------------

CallFunc* CallFunc::create(const std::function<void()>& func) {
    auto* action = new (std::nothrow) CallFunc();
    if (action) action->initWithFunction(func);
    return autoreleased(action);
}

bool CallFunc::initWithFunction(const std::function<void()>& func) {
    _function = func;
    return true;
}

void CallFunc::execute() {
    if (!_function) return;
    // The function may drop the last outside reference to this action (by stopping or removing
    // its node); keep the action, and so the function object, alive until it returns.
    retain();
    _function();
    // May destroy the action, so it has to stay the last statement.
    release();
}

void CallFunc::update(float) { execute(); }

CallFunc* CallFunc::clone() const { return CallFunc::create(_function); }

CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
    auto* action = new (std::nothrow) CallFuncN();
    if (action) action->initWithFunction(func);
    return autoreleased(action);
}

bool CallFuncN::initWithFunction(const std::function<void(Node*)>& func) {
    _functionN = func;
    return true;
}

// Reached through the inherited CallFunc::update(), which calls the virtual execute(); that is why
// this class has no update() of its own. The inherited _function stays empty here.
void CallFuncN::execute() {
    if (!_functionN) return;
    retain();
    _functionN(_target);
    release();
}

CallFuncN* CallFuncN::clone() const { return CallFuncN::create(_functionN); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

// ---- Place ----------------------------------------------------------------------------------------

Place* Place::create(const Vec2& pos) {
    auto* action = new (std::nothrow) Place();
    if (action) action->_position = pos;
    return autoreleased(action);
}

void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

Place* Place::clone() const { return Place::create(_position); }

// The node's earlier position is not recorded, so the reverse places the node at the same spot
// again.
Place* Place::reverse() const { return clone(); }

// ---- Show / Hide / ToggleVisibility ---------------------------------------------------------------

Show* Show::create() { return autoreleased(new (std::nothrow) Show()); }

void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Show* Show::clone() const { return Show::create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new (std::nothrow) Hide()); }

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

Hide* Hide::clone() const { return Hide::create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new (std::nothrow) ToggleVisibility()); }

void ToggleVisibility::update(float) {
    if (_target) _target->setVisible(!_target->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }

// Flipping twice restores the visibility, so a copy undoes the action.
ToggleVisibility* ToggleVisibility::reverse() const { return clone(); }

// ---- RemoveSelf -----------------------------------------------------------------------------------

RemoveSelf* RemoveSelf::create(bool isNeedCleanUp) {
    auto* action = new (std::nothrow) RemoveSelf();
    if (action) action->_isNeedCleanUp = isNeedCleanUp;
    return autoreleased(action);
}

void RemoveSelf::update(float) {
    // The removal may free the node, so _target is not used after it.
    if (_target) _target->removeFromParentAndCleanup(_isNeedCleanUp);
}

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(_isNeedCleanUp); }

RemoveSelf* RemoveSelf::reverse() const { return clone(); }

}  // namespace cocos2d
