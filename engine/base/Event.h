#pragma once

#include "base/Ref.h"

namespace cocos2d {

class Node;

// Base of everything the EventDispatcher delivers. Events are usually short-lived objects on the
// stack of the code that dispatches them.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, ACCELERATION, MOUSE, FOCUS, GAME_CONTROLLER, CUSTOM };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    // Stops delivery to the listeners that have not been served yet.
    void stopPropagation() { _isStopped = true; }
    bool isStopped() const { return _isStopped; }
    // The node of the listener being served (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }

protected:
    void setCurrentTarget(Node* target) { _currentTarget = target; }

    Type _type;
    bool _isStopped = false;
    Node* _currentTarget = nullptr;

    friend class EventDispatcher;
};

}  // namespace cocos2d
