#pragma once

#include <sys/types.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace cocos2d {

class Action;
class Node;

// Runs the actions of all nodes. The Director owns one and ticks it first in every scheduler tick.
//
// Ownership: an action is retained from addAction until it is removed or finishes; a node is
// retained while it has at least one action here. During update() the node and the action being
// stepped are retained for the length of that step as well, so an action's callback may stop the
// node's actions (the running one included), remove the node or run new actions safely.
//
// Order and timing: nodes are ticked in the order they first got an action, and a node's actions
// in the order they were added. An action added during update() (from a callback) gets its first
// step at the next update(). An action starts (Action::startWithTarget) right before its first
// step, so it reads its start values from the node as it is then.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Adds `action` for `target`. `paused` applies only when the target has no actions yet (the
    // node's pause state otherwise stays as it is). Adding an action that is already running here
    // logs and does nothing.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    // The first running action of the target with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // A paused target keeps its actions but is not stepped.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // One tick of `dt` seconds.
    void update(float dt);

private:
    struct Slot {
        Action* action;  // retained; null once removed during an update
        bool started;
        uint64_t addedIn;  // the update during which it was added, 0 if added outside updates
    };
    struct Element {
        Node* target = nullptr;  // retained
        std::vector<Slot> slots;
        size_t live = 0;       // slots with an action
        size_t index = 0;      // position in _elements
        bool paused = false;
        bool removed = false;  // detached during an update, freed after it
    };

    Element* find(const Node* target) const;
    void removeSlot(Element* element, size_t slot);
    void removeElement(Element* element);
    void compactSlots(Element* element);
    void compactElements();

    std::vector<Element*> _elements;  // order of arrival; null where removed
    std::unordered_map<const Node*, Element*> _byTarget;
    std::vector<Element*> _detached;  // removed during an update
    size_t _holes = 0;                // null entries in _elements
    int _updating = 0;
    uint64_t _updateCount = 0;
};

}  // namespace cocos2d
