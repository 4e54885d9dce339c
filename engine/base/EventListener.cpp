/*
 * Common setup for listeners: stores the type, id and generic callback, and resets the flags to
 * unregistered, unpaused and enabled.
 */
#include "base/EventListener.h"

namespace cocos2d {

bool EventListener::init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback) {
    _type = type;
    _listenerID = listenerID;
    _onEvent = callback;
    _isRegistered = false;
    _paused = false;
    _isEnabled = true;
    return true;
}

}  // namespace cocos2d
