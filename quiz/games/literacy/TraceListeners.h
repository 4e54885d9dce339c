#pragma once

// The listeners a tracing quiz puts on its tracing sprite's events. The quiz keeps the handles and
// removes exactly these listeners, never others of the same event names (another board or quiz
// may listen to them too).

#include <functional>
#include <vector>

namespace cocos2d {
class EventCustom;
class EventDispatcher;
class EventListenerCustom;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
class TraceableSprite;
}
namespace Quiz {
namespace Tracing {

// Index of the trace-accepted event among the sprite's event names.
inline constexpr int TraceAcceptedEvent = 2;

class TraceListeners {
public:
    using Handler = std::function<void(cocos2d::EventCustom*)>;

    TraceListeners() = default;
    TraceListeners(const TraceListeners&) = delete;
    TraceListeners& operator=(const TraceListeners&) = delete;
    ~TraceListeners() { removeAll(); }

    // One listener per handler, for the sprite's event names in order (handler i listens to event
    // name i; an empty handler listens and does nothing), added to `dispatcher` with the fixed
    // priority. With `onlyThisSprite` a handler runs only for events the sprite itself raised.
    void add(cocos2d::EventDispatcher* dispatcher, Controls::TraceableSprite* sprite,
             const std::vector<Handler>& handlers, int priority = 20, bool onlyThisSprite = true);
    // Removes the listeners this object added.
    void removeAll();
    size_t size() const { return _listeners.size(); }

private:
    cocos2d::EventDispatcher* _dispatcher = nullptr;
    std::vector<cocos2d::EventListenerCustom*> _listeners;
};

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp
