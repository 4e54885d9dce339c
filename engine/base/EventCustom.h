#pragma once

#include <string>

#include "base/Event.h"

namespace cocos2d {

// A named event with an opaque payload. The payload is handed to listeners untouched; the
// dispatcher never owns or frees it.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), _eventName(eventName) {}

    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    const std::string& getEventName() const { return _eventName; }

private:
    void* _userData = nullptr;
    std::string _eventName;
};

}  // namespace cocos2d
