/*
 * Ties a list of handlers to a tracing sprite's custom events and takes exactly those listeners
 * off again. Fixed-priority listeners do not go away with a node, so removeAll, also run by the
 * destructor, must come while the dispatcher still lives.
 */
#include "games/literacy/TraceListeners.h"

#include <algorithm>

#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "controls/TraceableSprite.h"

namespace QvApp {
namespace Quiz {
namespace Tracing {

void TraceListeners::add(cocos2d::EventDispatcher* dispatcher, Controls::TraceableSprite* sprite,
                         const std::vector<Handler>& handlers, int priority, bool onlyThisSprite) {
    if (!dispatcher || !sprite) return;
    // One dispatcher is remembered for the whole list, so moving to another first clears the old
    // one's listeners.
    if (_dispatcher && _dispatcher != dispatcher) removeAll();
    _dispatcher = dispatcher;
    // Surplus handlers or names are ignored: three handlers and five names give three listeners.
    const size_t n = std::min(handlers.size(), sprite->eventNames.size());
    for (size_t i = 0; i < n; ++i) {
        Handler handler = handlers[i];
        void* owner = onlyThisSprite ? static_cast<void*>(sprite) : nullptr;
        auto* listener =
            cocos2d::EventListenerCustom::create(sprite->eventNames[i], [handler, owner](cocos2d::EventCustom* event) {
                // The owner is only compared by address, and an event without user data is
                // dropped.
                if (owner && (!event || event->getUserData() != owner)) return;
                if (handler) handler(event);
            });
        if (!listener) continue;
        listener->retain();  // kept until removeAll, whatever the dispatcher does meanwhile
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
        _listeners.push_back(listener);
    }
}

void TraceListeners::removeAll() {
    for (auto* listener : _listeners) {
        if (_dispatcher) _dispatcher->removeEventListener(listener);
        listener->release();
    }
    _listeners.clear();
}

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp
