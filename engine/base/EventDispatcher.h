#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/EventListener.h"
#include "base/Ref.h"

namespace cocos2d {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

// Delivers events to listeners, synchronously.
//
// Order for one event: fixed-priority listeners below 0 (lowest first), then scene-graph listeners
// (the node drawn on top first: global z, then local z, then order of arrival, as drawn; listeners
// of one node in the order they were added), then fixed-priority listeners above 0. For touches,
// every one-by-one listener is served before any all-at-once listener.
//
// Scene-graph listeners receive events only while their node runs (Node::onEnter and onExit resume
// and pause them) and are removed when the node is destroyed. Paused or disabled listeners are
// skipped.
//
// During a dispatch (also a nested one): a removed listener is not called any more; an added
// listener does not receive the event being dispatched and is registered when the outermost
// dispatch ends. The listener being served and its node stay retained for the length of its call.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Registers a listener tied to a node. The listener is paused while the node does not run.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Registers a listener with a fixed priority (not 0). The owner must remove it.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Registers a custom-event listener with fixed priority 1; answers it (autoreleased, retained here).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type listenerType);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    // Removes every listener of that event name, whoever added it.
    void removeCustomEventListeners(const std::string& customEventName);
    void removeAllEventListeners();

    // Pause or resume the scene-graph listeners of a node (and, if recursive, of its descendants).
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // A disabled dispatcher delivers nothing.
    void setEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    bool isEnabled() const { return _isEnabled; }

    void dispatchEvent(Event* event);
    // Builds an EventCustom with the payload (passed untouched, never owned) and dispatches it.
    void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

    // The node's drawing order may have changed (child added, z order changed): scene-graph
    // listeners of it and of its descendants are re-sorted before the next dispatch.
    void setDirtyForNode(Node* node);

    bool hasEventListener(const EventListener::ListenerID& listenerID) const;
    // Listeners registered for an id, in no particular order (diagnostics and tests).
    size_t getListenerCount(const EventListener::ListenerID& listenerID) const;
    // The scene-graph listeners tied to the node, in the order they were added (diagnostics and
    // tests: which nodes take touches).
    std::vector<EventListener*> getListenersForTarget(Node* target) const;

private:
    struct ListenerBucket {
        std::vector<EventListener*> fixed;       // sorted by priority once clean
        std::vector<EventListener*> sceneGraph;  // sorted top-most first once clean
        size_t firstPositive = 0;                // index in `fixed` of the first priority > 0
        bool fixedDirty = false;
        bool sceneGraphDirty = false;
    };

    bool prepareListener(EventListener* listener, const char* caller);
    void addListener(EventListener* listener);
    void registerNow(EventListener* listener);
    void detachListener(EventListener* listener);
    template <class Pred>
    void removeListenersIf(Pred pred);

    void sortBucket(ListenerBucket& bucket);
    void refreshNodePriorities();
    void visitTarget(Node* node, std::map<float, std::vector<Node*>>& byGlobalZ);
    ListenerBucket* bucketFor(const EventListener::ListenerID& listenerID);

    // Runs `serve` for each listener of the bucket in delivery order, on a snapshot; stops when it
    // answers true. `serve` is only given registered, enabled, unpaused listeners.
    void forEachListener(ListenerBucket* bucket, const std::function<bool(EventListener*)>& serve);
    void dispatchTouchEvent(EventTouch* event);
    void finishDispatch();
    template <class Fn>
    static void callRetained(Event* event, EventListener* listener, Fn&& fn);

    struct DispatchGuard;
    friend struct DispatchGuard;

    std::unordered_map<EventListener::ListenerID, ListenerBucket> _buckets;
    std::unordered_map<Node*, std::vector<EventListener*>> _nodeListeners;
    std::unordered_map<Node*, int> _nodePriority;
    Node* _prioritiesRoot = nullptr;         // the running scene the priorities were computed for
    std::vector<EventListener*> _toAdd;      // retained; registered when the outermost dispatch ends
    std::vector<EventListener*> _toRelease;  // removed during a dispatch; released when it ends
    int _inDispatch = 0;
    bool _isEnabled = true;
    bool _nodePrioritiesStale = true;  // drawing order may have changed since the last computation
};

}  // namespace cocos2d
