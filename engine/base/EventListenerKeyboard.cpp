/*
 * Turns keyboard events into calls of a pressed or a released callback. init() installs one
 * forwarder that picks the callback by the event's state, so callbacks assigned after create()
 * still take effect.
 */
#include "base/EventListenerKeyboard.h"

#include <new>

namespace cocos2d {

const EventListener::ListenerID EventListenerKeyboard::LISTENER_ID = "__cc_keyboard";

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* ret = new (std::nothrow) EventListenerKeyboard();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool EventListenerKeyboard::init() {
    auto forward = [this](Event* event) {
        auto* key = static_cast<EventKeyboard*>(event);
        if (key->isPressed()) {
            if (onKeyPressed) onKeyPressed(key->getKeyCode(), event);
        } else if (onKeyReleased) {
            onKeyReleased(key->getKeyCode(), event);
        }
    };
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, forward);
}

// The base check would pass even with both callbacks empty, since the forwarder is always set;
// hence the test of the public callbacks here.
bool EventListenerKeyboard::checkAvailable() { return onKeyPressed || onKeyReleased; }

EventListenerKeyboard* EventListenerKeyboard::clone() {
    auto* ret = create();
    if (!ret) return nullptr;
    ret->onKeyPressed = onKeyPressed;
    ret->onKeyReleased = onKeyReleased;
    return ret;
}

}  // namespace cocos2d
