/*
 * Creates, checks and copies the two kinds of touch listener. Neither gives the base class a
 * generic callback; the caller fills in the typed callbacks after create(), and checkAvailable()
 * tells whether enough of them are set to register the listener.
 */
#include "base/EventListenerTouch.h"

#include <new>

namespace cocos2d {

const EventListener::ListenerID EventListenerTouchOneByOne::LISTENER_ID = "__cc_touch_one_by_one";
const EventListener::ListenerID EventListenerTouchAllAtOnce::LISTENER_ID = "__cc_touch_all_at_once";

namespace {
// T must derive from Ref and have an init() without arguments. An object whose init() fails is in
// no autorelease pool yet, so it can be deleted directly.
template <class T>
T* createListener() {
    auto* ret = new (std::nothrow) T();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}
}  // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createListener<EventListenerTouchOneByOne>();
}

// With a null generic callback the base checkAvailable() would answer false, so the override below
// is needed for registration.
bool EventListenerTouchOneByOne::init() { return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr); }

bool EventListenerTouchOneByOne::checkAvailable() { return static_cast<bool>(onTouchBegan); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    auto* ret = create();
    if (!ret) return nullptr;
    ret->onTouchBegan = onTouchBegan;
    ret->onTouchMoved = onTouchMoved;
    ret->onTouchEnded = onTouchEnded;
    ret->onTouchCancelled = onTouchCancelled;
    // _claimedTouches is not copied: the clone starts with no touch claimed, even in the middle of
    // a gesture the original has claimed.
    ret->_needSwallow = _needSwallow;
    return ret;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createListener<EventListenerTouchAllAtOnce>();
}

bool EventListenerTouchAllAtOnce::init() { return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr); }

bool EventListenerTouchAllAtOnce::checkAvailable() {
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() {
    auto* ret = create();
    if (!ret) return nullptr;
    ret->onTouchesBegan = onTouchesBegan;
    ret->onTouchesMoved = onTouchesMoved;
    ret->onTouchesEnded = onTouchesEnded;
    ret->onTouchesCancelled = onTouchesCancelled;
    return ret;
}

}  // namespace cocos2d
