#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/Constants.h"

namespace QvApp {
namespace Common {

// Handle of one registration; callers may keep it to unregister.
struct GlobalEventHubEventSchema {
    GlobalEvent event;
    std::function<void(int)> handler1;
    std::function<void(int, std::string)> handler2;
    bool oneTime = false;
    bool removed = false;
};

// App-wide events (rating, sharing, interstitial status, painting export).
// Handlers always run on the render thread: an event raised on another thread is queued and runs
// at the end of the next frame. Raising ShareOutcome (2) also raises ShareCompletion (4) with the
// same payload.
class GlobalEventHub {
public:
    static GlobalEventHub* getInstance();

    GlobalEventHubEventSchema* registerEventType1(GlobalEvent event, std::function<void(int)> handler);
    GlobalEventHubEventSchema* registerEventType2(GlobalEvent event, std::function<void(int, std::string)> handler);
    // Removed after its first call.
    GlobalEventHubEventSchema* registerOneTimeEventType1(GlobalEvent event, std::function<void(int)> handler);
    void unregisterEvent(GlobalEventHubEventSchema* handle);

    void executeEvent(GlobalEvent event, int value, const std::string& text = "");

    // The thread that runs handlers (the render thread); defaults to the thread that made the hub.
    void setRenderThread(std::thread::id id) { _renderThread = id; }

private:
    GlobalEventHub();
    void dispatch(GlobalEvent event, int value, const std::string& text);

    std::recursive_mutex _mutex;
    std::vector<GlobalEventHubEventSchema*> _handlers;
    std::thread::id _renderThread;
};

}  // namespace Common
}  // namespace QvApp
