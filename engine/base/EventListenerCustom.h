/*
 * Declares the listener for named events, which adapts a callback taking an EventCustom to the
 * generic one of the base.
 */
#pragma once

#include <functional>
#include <string>

#include "base/EventListener.h"

namespace cocos2d {

class EventCustom;

// Listens for custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    // Tests the typed callback, because init() sets the generic one even when the typed one is
    // empty.
    bool checkAvailable() override;
    EventListenerCustom* clone() override;

    EventListenerCustom() = default;
    bool init(const ListenerID& listenerID, const std::function<void(EventCustom*)>& callback);

protected:
    std::function<void(EventCustom*)> _onCustomEvent;
};

}  // namespace cocos2d
