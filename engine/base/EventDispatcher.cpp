/*
 * Delivers touch, keyboard and custom events to listeners in a fixed order: negative fixed
 * priorities, then scene-graph listeners from the topmost node down, then positive fixed
 * priorities. Listeners sit in buckets keyed by listener ID, with a second index by node for the
 * calls that work on a target. A dispatch first renumbers the nodes if the drawing order may have
 * changed, then sorts the bucket it needs if that is dirty, and serves a snapshot of it. While
 * _inDispatch is above 0 the buckets gain and lose no entries: additions wait in _toAdd, removals
 * in _toRelease. The _isRegistered flag changes at once, and it decides whether a listener is
 * served.
 */
#include "base/EventDispatcher.h"

#include <algorithm>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventKeyboard.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerTouch.h"
#include "base/EventTouch.h"
#include "base/Log.h"

namespace cocos2d {

// Keeps the listener and its node alive while the listener runs: a handler may remove its own
// listener or destroy its node's parent chain. A node already being destroyed (count 0) is left alone.
template <class Fn>
void EventDispatcher::callRetained(Event* event, EventListener* listener, Fn&& fn) {
    // Read before the callback runs, because detachListener() clears the listener's node and the
    // matching release below still needs it.
    Node* node = listener->getAssociatedNode();
    bool holdNode = node && node->getReferenceCount() > 0;
    listener->retain();
    if (holdNode) node->retain();
    event->setCurrentTarget(node);
    fn();
    if (holdNode) node->release();
    listener->release();
}

// Counts nesting so that listeners added or removed inside callbacks are applied when the
// outermost dispatch ends.
struct EventDispatcher::DispatchGuard {
    explicit DispatchGuard(EventDispatcher* d) : dispatcher(d) { ++dispatcher->_inDispatch; }
    // Running this from a destructor covers the early returns in dispatchEvent(), so the count is
    // lowered on each way out.
    ~DispatchGuard() { dispatcher->finishDispatch(); }
    EventDispatcher* dispatcher;
};

EventDispatcher::EventDispatcher() = default;

// Listeners retained elsewhere outlive the dispatcher, so their flag and node pointer are cleared
// before the registration's reference is dropped.
EventDispatcher::~EventDispatcher() {
    for (auto& entry : _buckets) {
        for (auto* list : {&entry.second.fixed, &entry.second.sceneGraph}) {
            for (auto* l : *list) {
                if (!l->_isRegistered) continue;  // its reference is held by _toRelease
                l->_isRegistered = false;
                l->_node = nullptr;
                l->release();
            }
        }
    }
    for (auto* l : _toAdd) {
        l->_isRegistered = false;
        l->_node = nullptr;
        l->release();
    }
    for (auto* l : _toRelease) l->release();
}

// ---- registration ------------------------------------------------------------------------------

bool EventDispatcher::prepareListener(EventListener* listener, const char* caller) {
    // Checked first because the later checks read the listener's fields.
    if (!listener) {
        log("EventDispatcher::%s: null listener", caller);
        return false;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher::%s: listener \"%s\" lacks the callbacks it needs; not added", caller,
            listener->_listenerID.c_str());
        return false;
    }
    // A listener has room for one node, one priority and one registered flag, so it can hold only
    // one registration at a time. Removing it clears the flag at once, so it can be added again
    // within the same dispatch.
    if (listener->_isRegistered) {
        log("EventDispatcher::%s: listener \"%s\" is already registered", caller, listener->_listenerID.c_str());
        return false;
    }
    return true;
}

// The node is not retained: both the listener and _nodeListeners keep a plain pointer, so the
// node's listeners have to be removed before it is freed.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher::addEventListenerWithSceneGraphPriority: null node");
        return;
    }
    if (!prepareListener(listener, "addEventListenerWithSceneGraphPriority")) return;
    listener->_node = node;
    // Priority 0 is the mark of a scene-graph listener; registerNow() and detachListener() choose
    // the list by it.
    listener->_fixedPriority = 0;
    // A listener added to a node that is not running starts paused and gets no events until
    // resumeEventListenersForTarget() clears the flag.
    listener->_paused = !node->isRunning();
    // The node index is updated even during a dispatch, so pausing or removing by target also
    // reaches listeners still waiting in _toAdd.
    _nodeListeners[node].push_back(listener);
    _nodePrioritiesStale = true;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    // A fixed listener with priority 0 would be filed in the scene-graph list without a node.
    if (fixedPriority == 0) {
        log("EventDispatcher::addEventListenerWithFixedPriority: priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (!prepareListener(listener, "addEventListenerWithFixedPriority")) return;
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = false;
    addListener(listener);
}

// Priority 1 places the callback after the scene-graph listeners for the same name. Keep the
// returned pointer to remove just this listener, since removeCustomEventListeners() drops all that
// share the name.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    auto* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addListener(EventListener* listener) {
    // This reference belongs to the registration. It is given back by detachListener(), by
    // finishDispatch() for a removal made during a dispatch, or by the destructor.
    listener->retain();
    listener->_isRegistered = true;
    // A listener added from a callback does not see the event being dispatched, nor events
    // dispatched from inside it; it joins its bucket when the outermost dispatch ends.
    if (_inDispatch > 0)
        _toAdd.push_back(listener);
    else
        registerNow(listener);
}

// Appending and marking the list dirty leaves the sorting to the next bucketFor(), so adding many
// listeners in a row costs one sort.
void EventDispatcher::registerNow(EventListener* listener) {
    ListenerBucket& bucket = _buckets[listener->_listenerID];
    if (listener->_fixedPriority == 0) {
        bucket.sceneGraph.push_back(listener);
        bucket.sceneGraphDirty = true;
    } else {
        bucket.fixed.push_back(listener);
        bucket.fixedDirty = true;
    }
}

// Unregisters at once; the bucket entry and the reference go now, or when the outermost dispatch
// ends if one is running (snapshots being iterated still point at it).
void EventDispatcher::detachListener(EventListener* listener) {
    // Makes a repeated removal harmless. removeListenersIf() can list a listener twice, once from
    // its old bucket entry and once from _toAdd, if it was removed and added again in one
    // dispatch.
    if (!listener->_isRegistered) return;
    // Cleared before anything else so that a forEachListener() loop already under way skips this
    // listener when it gets there.
    listener->_isRegistered = false;

    if (Node* node = listener->_node) {
        auto it = _nodeListeners.find(node);
        if (it != _nodeListeners.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            if (list.empty()) _nodeListeners.erase(it);
        }
        listener->_node = nullptr;
    }

    // This registration has not reached a bucket yet, so its reference can go now. If the listener
    // was also removed earlier in the same dispatch, that older entry and its reference stay with
    // _toRelease.
    auto pending = std::find(_toAdd.begin(), _toAdd.end(), listener);
    if (pending != _toAdd.end()) {
        _toAdd.erase(pending);
        listener->release();
        return;
    }

    if (_inDispatch > 0) {
        _toRelease.push_back(listener);
        return;
    }
    auto bucket = _buckets.find(listener->_listenerID);
    if (bucket != _buckets.end()) {
        auto& list = listener->_fixedPriority == 0 ? bucket->second.sceneGraph : bucket->second.fixed;
        list.erase(std::remove(list.begin(), list.end(), listener), list.end());
        // Removing an entry can shift firstPositive. With fixed priorities -2, -1, 3 it is 2; once
        // -1 is gone it must be 1, or the listener with 3 would run ahead of the scene graph.
        bucket->second.fixedDirty = true;
    }
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) detachListener(listener);
}

// Matches are collected first because detachListener() erases from the very lists being walked.
template <class Pred>
void EventDispatcher::removeListenersIf(Pred pred) {
    std::vector<EventListener*> doomed;
    for (auto& entry : _buckets)
        for (auto* list : {&entry.second.fixed, &entry.second.sceneGraph})
            for (auto* l : *list)
                if (l->_isRegistered && pred(l)) doomed.push_back(l);
    for (auto* l : _toAdd)
        if (pred(l)) doomed.push_back(l);
    for (auto* l : doomed) detachListener(l);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type listenerType) {
    removeListenersIf([listenerType](EventListener* l) { return l->_type == listenerType; });
}

// Works because a custom listener's ID is the event name, the same string dispatchEvent() looks
// up.
void EventDispatcher::removeCustomEventListeners(const std::string& customEventName) {
    removeListenersIf([&customEventName](EventListener* l) { return l->_listenerID == customEventName; });
}

void EventDispatcher::removeAllEventListeners() {
    removeListenersIf([](EventListener*) { return true; });
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto it = _nodeListeners.find(target);
    if (it != _nodeListeners.end()) {
        // Iterates a copy: detachListener() erases from the original list and drops the map entry
        // when the list becomes empty.
        std::vector<EventListener*> doomed = it->second;
        for (auto* l : doomed) detachListener(l);
    }
    if (recursive) {
        std::vector<Node*> children = target->getChildren();
        for (auto* child : children) removeEventListenersForTarget(child, true);
    }
}

// Pausing sets a flag and does not count, so one resume undoes several pauses. It takes effect
// within a running dispatch, because forEachListener() tests the flag just before serving each
// listener.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto it = _nodeListeners.find(target);
    if (it != _nodeListeners.end())
        for (auto* l : it->second) l->_paused = true;
    if (recursive)
        for (auto* child : target->getChildren()) pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto it = _nodeListeners.find(target);
    if (it != _nodeListeners.end())
        for (auto* l : it->second) l->_paused = false;
    if (recursive)
        for (auto* child : target->getChildren()) resumeEventListenersForTarget(child, true);
}

// Only raises a flag; the scene is walked again at the next dispatch, so many changes between two
// events cost a single walk.
void EventDispatcher::setDirtyForNode(Node* node) {
    if (node) _nodePrioritiesStale = true;
}

bool EventDispatcher::hasEventListener(const EventListener::ListenerID& listenerID) const {
    return getListenerCount(listenerID) > 0;
}

// Paused and disabled listeners count too, as do those still waiting in _toAdd.
size_t EventDispatcher::getListenerCount(const EventListener::ListenerID& listenerID) const {
    size_t count = 0;
    auto it = _buckets.find(listenerID);
    if (it != _buckets.end()) {
        for (auto* list : {&it->second.fixed, &it->second.sceneGraph})
            for (auto* l : *list)
                if (l->_isRegistered) ++count;
    }
    for (auto* l : _toAdd)
        if (l->_listenerID == listenerID) ++count;
    return count;
}

// Returns a copy, so the caller can remove listeners while going through it. Fixed-priority
// listeners have no node and do not appear here.
std::vector<EventListener*> EventDispatcher::getListenersForTarget(Node* target) const {
    auto it = _nodeListeners.find(target);
    return it == _nodeListeners.end() ? std::vector<EventListener*>{} : it->second;
}

// ---- ordering ----------------------------------------------------------------------------------

// Walks the running scene as it is drawn (children below 0 first, then the node, then the other
// children) and numbers the nodes that have listeners, grouped by global z: a higher number is
// drawn later, so it is on top.
void EventDispatcher::refreshNodePriorities() {
    Node* root = Director::getInstance()->getRunningScene();
    // A scene change shows up as a different root pointer, so it forces a renumbering without
    // anyone raising the flag.
    if (!_nodePrioritiesStale && root == _prioritiesRoot) return;
    _nodePrioritiesStale = false;
    _prioritiesRoot = root;
    _nodePriority.clear();
    // The scene-graph lists were sorted by the old numbers, so all of them need sorting again
    // before use.
    for (auto& entry : _buckets) entry.second.sceneGraphDirty = true;
    if (!root || _nodeListeners.empty()) return;

    std::map<float, std::vector<Node*>> byGlobalZ;
    visitTarget(root, byGlobalZ);
    // Numbers start at 1, leaving 0 for nodes outside the running scene. For a parent P with child
    // A at local z -1 and child B at 0, all at global z 0, the walk gives A 1, P 2, B 3, so B is
    // served first.
    int index = 0;
    for (auto& group : byGlobalZ)
        for (Node* node : group.second) _nodePriority[node] = ++index;
}

void EventDispatcher::visitTarget(Node* node, std::map<float, std::vector<Node*>>& byGlobalZ) {
    // The split below relies on children being in ascending local z order; the first loop stops at
    // the first child that is not negative.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitTarget(children[i], byGlobalZ);
    if (_nodeListeners.count(node)) byGlobalZ[node->getGlobalZOrder()].push_back(node);
    for (; i < children.size(); ++i) visitTarget(children[i], byGlobalZ);
}

// Needs refreshNodePriorities() to have run first, as the scene-graph order comes from
// _nodePriority. Both sorts are stable, so listeners with equal priority keep their existing
// order.
void EventDispatcher::sortBucket(ListenerBucket& bucket) {
    if (bucket.fixedDirty) {
        std::stable_sort(bucket.fixed.begin(), bucket.fixed.end(),
                         [](EventListener* a, EventListener* b) { return a->_fixedPriority < b->_fixedPriority; });
        // Index where the positive priorities begin: 2 for -5, -1, 2, 7; 0 if there are no
        // negative ones; the list's size if there are no positive ones.
        bucket.firstPositive =
            static_cast<size_t>(std::find_if(bucket.fixed.begin(), bucket.fixed.end(),
                                             [](EventListener* l) { return l->_fixedPriority > 0; }) -
                                bucket.fixed.begin());
        bucket.fixedDirty = false;
    }
    if (bucket.sceneGraphDirty) {
        auto priorityOf = [this](EventListener* l) {
            // A node without a number gets 0, which puts its listeners behind those of the running
            // scene.
            auto it = _nodePriority.find(l->_node);
            return it == _nodePriority.end() ? 0 : it->second;
        };
        std::stable_sort(bucket.sceneGraph.begin(), bucket.sceneGraph.end(),
                         [&](EventListener* a, EventListener* b) { return priorityOf(a) > priorityOf(b); });
        bucket.sceneGraphDirty = false;
    }
}

// Null means no listener with this ID has ever reached a bucket; an emptied bucket is kept and
// still returned. The pointer holds for the whole dispatch, since buckets are created only in
// registerNow(), which waits until the outermost dispatch ends.
EventDispatcher::ListenerBucket* EventDispatcher::bucketFor(const EventListener::ListenerID& listenerID) {
    auto it = _buckets.find(listenerID);
    if (it == _buckets.end()) return nullptr;
    sortBucket(it->second);
    return &it->second;
}

// ---- dispatch ----------------------------------------------------------------------------------

void EventDispatcher::forEachListener(ListenerBucket* bucket, const std::function<bool(EventListener*)>& serve) {
    if (!bucket) return;
    // The snapshot keeps this loop's order intact when a callback dispatches another event that
    // sorts the same bucket again.
    std::vector<EventListener*> order;
    order.reserve(bucket->fixed.size() + bucket->sceneGraph.size());
    order.insert(order.end(), bucket->fixed.begin(), bucket->fixed.begin() + static_cast<long>(bucket->firstPositive));
    order.insert(order.end(), bucket->sceneGraph.begin(), bucket->sceneGraph.end());
    order.insert(order.end(), bucket->fixed.begin() + static_cast<long>(bucket->firstPositive), bucket->fixed.end());
    // Entries stay alive until the outermost dispatch ends, even if removed meanwhile.
    for (EventListener* l : order) {
        // Tested right before each call, not when the snapshot is taken, because an earlier
        // callback may have removed, paused or disabled this listener.
        if (!l->_isRegistered || l->_paused || !l->_isEnabled) continue;
        if (serve(l)) break;
    }
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!_isEnabled || !event) return;
    // Must exist before any bucket is used, since it is what makes additions and removals wait.
    DispatchGuard guard(this);
    refreshNodePriorities();

    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    }

    EventListener::ListenerID id;
    switch (event->getType()) {
        case Event::Type::CUSTOM:
            id = static_cast<EventCustom*>(event)->getEventName();
            break;
        case Event::Type::KEYBOARD:
            id = EventListenerKeyboard::LISTENER_ID;
            break;
        default:
            log("EventDispatcher::dispatchEvent: events of this type are not supported");
            return;
    }
    forEachListener(bucketFor(id), [event](EventListener* l) {
        callRetained(event, l, [&] {
            if (l->_onEvent) l->_onEvent(event);
        });
        return event->isStopped();
    });
}

// Delivery is synchronous and the event lives on this stack frame, so the payload may be a local
// of the caller, but listeners must not keep the event pointer.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData) {
    EventCustom event(eventName);
    event.setUserData(optionalUserData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    ListenerBucket* oneByOne = bucketFor(EventListenerTouchOneByOne::LISTENER_ID);
    ListenerBucket* allAtOnce = bucketFor(EventListenerTouchAllAtOnce::LISTENER_ID);
    if (!oneByOne && !allAtOnce) return;

    const std::vector<Touch*> touches = event->getTouches();
    // Rebuilt for each event, so a touch claimed by a swallowing listener is withheld from the
    // all-at-once listeners in its later phases as well.
    std::vector<Touch*> unswallowed = touches;
    const EventTouch::EventCode code = event->getEventCode();

    if (oneByOne) {
        for (Touch* touch : touches) {
            bool swallowed = false;
            forEachListener(oneByOne, [&](EventListener* base) {
                auto* l = static_cast<EventListenerTouchOneByOne*>(base);
                bool claimed = false;
                callRetained(event, l, [&] {
                    if (code == EventTouch::EventCode::BEGAN) {
                        if (l->onTouchBegan) claimed = l->onTouchBegan(touch, event);
                        // Claiming is what entitles a listener to the touch's later phases. One
                        // that removed itself inside onTouchBegan is not recorded, so no claim is
                        // left behind for a later registration.
                        if (claimed && l->_isRegistered) l->_claimedTouches.push_back(touch);
                        return;
                    }
                    auto& mine = l->_claimedTouches;
                    auto it = std::find(mine.begin(), mine.end(), touch);
                    if (it == mine.end()) return;
                    claimed = true;
                    switch (code) {
                        case EventTouch::EventCode::MOVED:
                            if (l->onTouchMoved) l->onTouchMoved(touch, event);
                            break;
                        case EventTouch::EventCode::ENDED:
                            // Erased before the handler runs, because the handler may dispatch
                            // further touches that alter this list and invalidate the iterator.
                            mine.erase(it);
                            if (l->onTouchEnded) l->onTouchEnded(touch, event);
                            break;
                        case EventTouch::EventCode::CANCELLED:
                            mine.erase(it);
                            if (l->onTouchCancelled) l->onTouchCancelled(touch, event);
                            break;
                        default:
                            break;
                    }
                });
                if (event->isStopped()) return true;
                // Swallowing needs both a claim and _needSwallow. It ends the round for this touch
                // only: if A of touches A and B is swallowed, B still goes through the one-by-one
                // listeners and the all-at-once listeners receive just B.
                if (claimed && l->_isRegistered && l->_needSwallow) {
                    swallowed = true;
                    return true;
                }
                return false;
            });
            if (event->isStopped()) return;
            if (swallowed) unswallowed.erase(std::find(unswallowed.begin(), unswallowed.end(), touch));
        }
    }

    // With all touches swallowed, the all-at-once listeners are not called at all, so they do not
    // get an empty list.
    if (allAtOnce && !unswallowed.empty()) {
        forEachListener(allAtOnce, [&](EventListener* base) {
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            callRetained(event, l, [&] {
                switch (code) {
                    case EventTouch::EventCode::BEGAN:
                        if (l->onTouchesBegan) l->onTouchesBegan(unswallowed, event);
                        break;
                    case EventTouch::EventCode::MOVED:
                        if (l->onTouchesMoved) l->onTouchesMoved(unswallowed, event);
                        break;
                    case EventTouch::EventCode::ENDED:
                        if (l->onTouchesEnded) l->onTouchesEnded(unswallowed, event);
                        break;
                    case EventTouch::EventCode::CANCELLED:
                        if (l->onTouchesCancelled) l->onTouchesCancelled(unswallowed, event);
                        break;
                }
            });
            return event->isStopped();
        });
    }

    // A finished touch is forgotten by every listener, also those that were paused or stopped
    // before they saw its end, so no stale pointer can match a later touch.
    if ((code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) && oneByOne) {
        for (auto* list : {&oneByOne->fixed, &oneByOne->sceneGraph}) {
            for (auto* base : *list) {
                auto& mine = static_cast<EventListenerTouchOneByOne*>(base)->_claimedTouches;
                for (Touch* touch : touches) mine.erase(std::remove(mine.begin(), mine.end(), touch), mine.end());
            }
        }
    }
}

void EventDispatcher::finishDispatch() {
    // Nested dispatches only lower the count; the outermost one applies the waiting changes.
    if (--_inDispatch > 0) return;

    std::vector<EventListener*> removed;
    removed.swap(_toRelease);
    for (auto* l : removed) {
        auto bucket = _buckets.find(l->_listenerID);
        if (bucket == _buckets.end()) continue;
        // Search both lists: the listener may have been added again meanwhile, with the other kind.
        for (auto* list : {&bucket->second.fixed, &bucket->second.sceneGraph}) {
            // Erases the old entry before the additions below go in, so a listener that was
            // removed and added again ends up with just its new entry.
            auto it = std::find(list->begin(), list->end(), l);
            if (it != list->end()) list->erase(it);
        }
        bucket->second.fixedDirty = true;
    }
    std::vector<EventListener*> added;
    added.swap(_toAdd);
    for (auto* l : added) registerNow(l);
    // Released last: freeing a listener also frees what its callbacks captured, and any code that
    // runs then finds the buckets up to date.
    for (auto* l : removed) l->release();
}

}  // namespace cocos2d
