#pragma once

// An event source in the Windows Runtime manner: handlers are added with a token and removed by it.
// Raising calls a copy of the handler list, so a handler may add or remove handlers.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

using EventToken = std::int64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken add(Handler handler) {
        const EventToken token = ++_next;
        _handlers.emplace_back(token, std::move(handler));
        return token;
    }
    // False when no handler has that token.
    bool remove(EventToken token) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it)
            if (it->first == token) {
                _handlers.erase(it);
                return true;
            }
        return false;
    }
    void raise(Args... args) const {
        auto handlers = _handlers;
        for (auto& h : handlers) h.second(args...);
    }
    std::size_t size() const { return _handlers.size(); }
    void clear() { _handlers.clear(); }

private:
    std::vector<std::pair<EventToken, Handler>> _handlers;
    EventToken _next = 0;
};

}  // namespace Platform
