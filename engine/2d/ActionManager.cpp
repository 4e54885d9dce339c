/*
 * Keeps one Element per node that has actions, reachable by position in _elements (stepping order)
 * and by node through _byTarget. update() walks the positions, starts an action before its first
 * step, steps it, then stops and removes it once it is done. Callbacks may add or remove actions
 * during that walk, so while _updating is above 0 a removal nulls entries and parks Elements in
 * _detached, which the outermost update frees at its end. Outside an update, slots are erased and
 * Elements freed at once. An action removed before it is done is released without a call to
 * stop().
 */
#include "2d/ActionManager.h"

#include "2d/Action.h"
#include "2d/Node.h"
#include "base/Log.h"

namespace cocos2d {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    // Detached elements have already left _elements, so removeAllActions does not reach them.
    for (Element* e : _detached) delete e;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: %s is null", action ? "the target" : "the action");
        return;
    }
    // Looks under the node the action was last added for, not under `target`, so an action running
    // on one node is refused for another node too.
    if (Element* running = find(action->getOriginalTarget())) {
        for (const Slot& s : running->slots) {
            if (s.action == action) {
                log("ActionManager::addAction: the action is already running");
                return;
            }
        }
    }
    Element* e = find(target);
    if (!e) {
        e = new Element();
        e->target = target;
        e->paused = paused;
        e->index = _elements.size();
        // One reference per Element, however many actions it holds; removeElement gives it back.
        target->retain();
        _elements.push_back(e);
        _byTarget.emplace(target, e);
    }
    action->retain();
    action->setOriginalTarget(target);
    action->setTarget(target);
    // _updateCount is at least 1 during an update, so 0 never matches it. An action added during
    // update 7 is stamped 7, skipped for the rest of that update and first stepped in update 8.
    e->slots.push_back(Slot{action, false, _updating > 0 ? _updateCount : 0});
    ++e->live;
}

void ActionManager::removeAllActions() {
    // Releasing may run destructors that touch the manager; look the list up afresh each time.
    for (size_t i = 0; i < _elements.size(); ++i) {
        if (_elements[i]) removeElement(_elements[i]);
    }
    if (_updating == 0) compactElements();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* e = find(target)) removeElement(e);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i) {
        if (e->slots[i].action == action) {
            removeSlot(e, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i) {
        Action* a = e->slots[i].action;
        if (a && a->getTag() == tag) {
            removeSlot(e, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    // Each removal may free the element, so look it up again every time.
    for (;;) {
        Element* e = find(target);
        if (!e) return;
        size_t i = 0;
        while (i < e->slots.size() && !(e->slots[i].action && e->slots[i].action->getTag() == tag)) ++i;
        if (i == e->slots.size()) return;
        removeSlot(e, i);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* e = find(target)) {
        for (const Slot& s : e->slots) {
            if (s.action && s.action->getTag() == tag) return s.action;
        }
    }
    return nullptr;
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    // Counts live slots, as the slot list may hold nulled entries during an update.
    return e ? static_cast<ssize_t>(e->live) : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::removeSlot(Element* e, size_t slot) {
    Action* action = e->slots[slot].action;
    if (!action) return;
    --e->live;
    if (_updating > 0) {
        e->slots[slot].action = nullptr;  // the update loop indexes this list
    } else {
        e->slots.erase(e->slots.begin() + static_cast<std::ptrdiff_t>(slot));
    }
    // The slot no longer holds the action by now, so removeElement does not release it a second
    // time.
    if (e->live == 0) removeElement(e);  // may free e
    action->release();
}

void ActionManager::removeElement(Element* e) {
    // Detach first, release last: a release may run destructors that call back into the manager.
    _byTarget.erase(e->target);
    // Nulling the entry keeps the `index` of the other elements valid until compactElements closes
    // the gap.
    _elements[e->index] = nullptr;
    ++_holes;
    std::vector<Action*> actions;
    actions.reserve(e->live);
    for (const Slot& s : e->slots) {
        if (s.action) actions.push_back(s.action);
    }
    e->slots.clear();
    e->live = 0;
    Node* target = e->target;
    if (_updating > 0) {
        e->removed = true;
        _detached.push_back(e);
    } else {
        delete e;
    }
    for (Action* a : actions) a->release();
    target->release();
}

void ActionManager::compactSlots(Element* e) {
    size_t out = 0;
    for (size_t i = 0; i < e->slots.size(); ++i) {
        if (e->slots[i].action) e->slots[out++] = e->slots[i];
    }
    e->slots.resize(out);
}

void ActionManager::compactElements() {
    if (_holes == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < _elements.size(); ++i) {
        Element* e = _elements[i];
        if (!e) continue;
        // removeElement finds the entry through `index`, so it must follow each move: in [A, null,
        // B], B goes from 2 to 1.
        e->index = out;
        _elements[out++] = e;
    }
    _elements.resize(out);
    _holes = 0;
}

void ActionManager::update(float dt) {
    if (_updating == 0) {
        compactElements();
        ++_updateCount;
    }
    ++_updating;
    // Elements and actions added from inside a step wait for the next update: new elements are
    // beyond `count`, new actions of existing elements are marked with this update's number.
    // Removed ones are nulled, never erased, until the update is over.
    const size_t count = _elements.size();
    for (size_t i = 0; i < count; ++i) {
        Element* e = _elements[i];
        if (!e || e->paused) continue;
        // Runs at the outermost level alone, since a nested update would shift slots under the
        // outer loop's `j`.
        if (_updating == 1 && e->slots.size() != e->live) compactSlots(e);
        Node* target = e->target;
        target->retain();
        const size_t actions = e->slots.size();
        // Both flags are read again before each action, so a callback that pauses or clears the
        // node also ends its remaining steps in this tick.
        for (size_t j = 0; j < actions && !e->removed && !e->paused; ++j) {
            Action* a = e->slots[j].action;
            if (!a || e->slots[j].addedIn == _updateCount) continue;
            a->retain();
            if (!e->slots[j].started) {
                // Set before the call, so an update nested inside startWithTarget does not start
                // the action twice. The slot is indexed afresh each time because an added action
                // may reallocate the list.
                e->slots[j].started = true;
                a->startWithTarget(target);
            }
            a->step(dt);
            // The step may have removed the action, and so may stop() below; the slot is compared
            // each time before going on.
            if (!e->removed && e->slots[j].action == a && a->isDone()) {
                a->stop();
                if (!e->removed && e->slots[j].action == a) removeSlot(e, j);
            }
            a->release();
        }
        target->release();
    }
    --_updating;
    if (_updating == 0) {
        std::vector<Element*> detached;
        detached.swap(_detached);
        for (Element* e : detached) delete e;
    }
}

}  // namespace cocos2d
