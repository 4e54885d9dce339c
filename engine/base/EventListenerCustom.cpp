/*
 * Creates and copies listeners for named custom events. The event name becomes the listener id,
 * and the typed callback is kept beside a generic one that casts the event and passes it on.
 */
#include "base/EventListenerCustom.h"

#include <new>

#include "base/EventCustom.h"

namespace cocos2d {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    auto* ret = new (std::nothrow) EventListenerCustom();
    if (ret && ret->init(eventName, callback)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool EventListenerCustom::init(const ListenerID& listenerID, const std::function<void(EventCustom*)>& callback) {
    _onCustomEvent = callback;
    // The lambda captures this, so it must not outlive the listener. clone() therefore runs init()
    // again, which binds the copy's forwarder to the copy and not to the original.
    auto forward = [this](Event* event) {
        if (_onCustomEvent) _onCustomEvent(static_cast<EventCustom*>(event));
    };
    return EventListener::init(Type::CUSTOM, listenerID, forward);
}

bool EventListenerCustom::checkAvailable() { return static_cast<bool>(_onCustomEvent); }

EventListenerCustom* EventListenerCustom::clone() {
    auto* ret = new (std::nothrow) EventListenerCustom();
    if (ret && ret->init(_listenerID, _onCustomEvent)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

}  // namespace cocos2d
