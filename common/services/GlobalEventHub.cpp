/*
 * Keeps one list of event registrations and calls the matching ones when an event is raised.
 * Raising on the render thread runs the handlers before executeEvent returns; raising on another
 * thread queues the same call for the render thread. Unregistering only flags an entry, and the
 * sweep that ends a dispatch frees it. The mutex guards the list and is not held while handlers
 * run.
 */
#include "services/GlobalEventHub.h"

#include "base/Director.h"
#include "base/Scheduler.h"

namespace QvApp {
namespace Common {

GlobalEventHub* GlobalEventHub::getInstance() {
    static GlobalEventHub* instance = new GlobalEventHub();
    return instance;
}

// The first getInstance call fixes the render thread, so it must come from that thread unless
// setRenderThread is called afterwards.
GlobalEventHub::GlobalEventHub() : _renderThread(std::this_thread::get_id()) {}

GlobalEventHubEventSchema* GlobalEventHub::registerEventType1(GlobalEvent event, std::function<void(int)> handler) {
    auto* h = new GlobalEventHubEventSchema{event, std::move(handler), nullptr, false, false};
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    _handlers.push_back(h);
    return h;
}

GlobalEventHubEventSchema* GlobalEventHub::registerEventType2(GlobalEvent event,
                                                              std::function<void(int, std::string)> handler) {
    auto* h = new GlobalEventHubEventSchema{event, nullptr, std::move(handler), false, false};
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    _handlers.push_back(h);
    return h;
}

GlobalEventHubEventSchema* GlobalEventHub::registerOneTimeEventType1(GlobalEvent event, std::function<void(int)> handler) {
    auto* h = new GlobalEventHubEventSchema{event, std::move(handler), nullptr, true, false};
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    _handlers.push_back(h);
    return h;
}

void GlobalEventHub::unregisterEvent(GlobalEventHubEventSchema* handle) {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    // Handles are compared by address, so null or a handle not in the list changes nothing.
    for (auto* h : _handlers)
        if (h == handle) h->removed = true;  // freed below, outside any dispatch
}

void GlobalEventHub::executeEvent(GlobalEvent event, int value, const std::string& text) {
    if (std::this_thread::get_id() != _renderThread) {
        // The text is captured by value because the caller's string may be gone when the queued
        // call runs.
        cocos2d::Director::getInstance()->getScheduler()->performFunctionInCocosThread(
            [this, event, value, text] { executeEvent(event, value, text); });
        return;
    }
    dispatch(event, value, text);
    // The completion pass starts only after the outcome pass has ended, so its handlers run last.
    if (event == GlobalEvent::ShareOutcome) dispatch(GlobalEvent::ShareCompletion, value, text);
}

void GlobalEventHub::dispatch(GlobalEvent event, int value, const std::string& text) {
    std::vector<GlobalEventHubEventSchema*> snapshot;
    {
        std::lock_guard<std::recursive_mutex> lock(_mutex);
        // Handlers may register more entries, which would invalidate iterators into _handlers;
        // entries added during this pass miss the current event.
        snapshot = _handlers;
    }
    for (auto* h : snapshot) {
        // Testing the flag here also skips an entry that an earlier handler of this pass has
        // unregistered.
        if (h->removed || h->event != event) continue;
        if (h->oneTime) h->removed = true;
        if (h->handler1) h->handler1(value);
        if (h->handler2) h->handler2(value, text);
    }
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    // The sweep covers entries of every event, so a handle must not be dereferenced once it is
    // unregistered or its one-time call is done.
    for (auto it = _handlers.begin(); it != _handlers.end();) {
        if ((*it)->removed) {
            delete *it;
            it = _handlers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Common
}  // namespace QvApp
