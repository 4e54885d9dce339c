/*
 * Fits a design area into a frame of pixels and turns queued pointer and key input into engine
 * events. The size setters feed updateDesignResolutionSize, whose scale and viewport origin then
 * serve both ways: points to pixels for the viewport and scissor, pixels to points for touches.
 * Queued input waits under _inputMutex until processInput takes it; pointers go in batches through
 * flushPending to dispatchPointers, while the handleTouches calls and cancelAllTouches go there
 * directly. dispatchPointers creates and retires Touch objects, keeping _activeTouches and
 * _usedTouchIds in step; neither has a lock, so they belong to the thread that runs processInput.
 */
#include "platform/GLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "base/Touch.h"

namespace cocos2d {

GLView::GLView() = default;

// Touches still down give up the map's reference without a CANCELLED event; a caller that wants
// listeners told runs cancelAllTouches first.
GLView::~GLView() {
    for (auto& entry : _activeTouches) entry.second->release();
}

void GLView::end() { _shouldClose = true; }

// ---- sizes ---------------------------------------------------------------------------------------

void GLView::setFrameSize(float width, float height) {
    _screenSize = Size(width, height);
    // Until a design size is requested, the first frame size stands in for it and then stays: a
    // first frame of 800 x 600 followed by 1600 x 1200 keeps the 800 x 600 design and gives scale
    // 2.
    if (_requestedDesignSize.width <= 0 || _requestedDesignSize.height <= 0) {
        _requestedDesignSize = _designResolutionSize = _screenSize;
    }
    updateDesignResolutionSize();
}

// An invalid size or policy leaves the earlier settings whole. May come before the frame size is
// known; the scale is then worked out by setFrameSize.
void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) {
        log("GLView::setDesignResolutionSize: invalid size %.1f x %.1f ignored", width, height);
        return;
    }
    if (policy == ResolutionPolicy::UNKNOWN) {
        log("GLView::setDesignResolutionSize: unknown resolution policy ignored");
        return;
    }
    _requestedDesignSize = Size(width, height);
    _resolutionPolicy = policy;
    updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize() {
    // The FIXED_ policies overwrite one side of _designResolutionSize below, so each run starts
    // again from the requested size.
    _designResolutionSize = _requestedDesignSize;
    if (_screenSize.width <= 0 || _screenSize.height <= 0 || _designResolutionSize.width <= 0 ||
        _designResolutionSize.height <= 0) {
        // With a side missing there is no ratio to take; scale 1 keeps the later divisions by
        // _scaleX and _scaleY defined.
        _scaleX = _scaleY = 1.0f;
        _viewPortRect = Rect(0, 0, _screenSize.width, _screenSize.height);
        return;
    }
    _scaleX = _screenSize.width / _designResolutionSize.width;
    _scaleY = _screenSize.height / _designResolutionSize.height;
    switch (_resolutionPolicy) {
        case ResolutionPolicy::NO_BORDER:
            // Design 960 x 640 in a frame of 1920 x 1080 gives scales 2 and 1.6875; the larger
            // makes the viewport 1920 x 1280, 200 pixels taller than the frame.
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            // With the same sizes the smaller scale, 1.6875, makes the viewport 1620 x 1080,
            // leaving 150 pixels free on the left and right.
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY;
            // Rounded up so that the design area is never narrower than the frame: 1920 / 1.6875 =
            // 1137.8 becomes 1138 points.
            _designResolutionSize.width = std::ceil(_screenSize.width / _scaleX);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleY = _scaleX;
            _designResolutionSize.height = std::ceil(_screenSize.height / _scaleY);
            break;
        default:
            break;  // EXACT_FIT, or no policy yet: each axis on its own
    }
    float viewW = _designResolutionSize.width * _scaleX;
    float viewH = _designResolutionSize.height * _scaleY;
    // Centred in the frame. The origin turns negative when the view is larger than the frame, as
    // with NO_BORDER: (1080 - 1280) / 2 = -100.
    _viewPortRect = Rect((_screenSize.width - viewW) / 2, (_screenSize.height - viewH) / 2, viewW, viewH);
}

Size GLView::getVisibleSize() const {
    // Only NO_BORDER can crop by design: at scale 2 a 1920 x 1080 frame shows 960 x 540 of the 960
    // x 640 points, starting at (0, 50).
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER)
        return Size(_screenSize.width / _scaleX, _screenSize.height / _scaleY);
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER)
        return Vec2((_designResolutionSize.width - _screenSize.width / _scaleX) / 2,
                    (_designResolutionSize.height - _screenSize.height / _scaleY) / 2);
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

void GLView::setViewPortInPoints(float x, float y, float w, float h) {
    applyViewport(static_cast<int>(std::lround(x * _scaleX + _viewPortRect.origin.x)),
                  static_cast<int>(std::lround(y * _scaleY + _viewPortRect.origin.y)),
                  static_cast<int>(std::lround(w * _scaleX)), static_cast<int>(std::lround(h * _scaleY)));
}

void GLView::setScissorInPoints(float x, float y, float w, float h) {
    // Kept in points, before rounding to pixels, so getScissorRect hands back exactly what was
    // set.
    _scissorRectInPoints = Rect(x, y, w, h);
    applyScissor(static_cast<int>(std::lround(x * _scaleX + _viewPortRect.origin.x)),
                 static_cast<int>(std::lround(y * _scaleY + _viewPortRect.origin.y)),
                 static_cast<int>(std::lround(w * _scaleX)), static_cast<int>(std::lround(h * _scaleY)));
}

// Asks GL itself rather than a stored flag, so it needs a current GL context.
bool GLView::isScissorEnabled() { return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE; }

Rect GLView::getScissorRect() const { return _scissorRectInPoints; }

void GLView::applyViewport(int x, int y, int w, int h) { glViewport(x, y, w, h); }

void GLView::applyScissor(int x, int y, int w, int h) { glScissor(x, y, w, h); }

// ---- input queue ---------------------------------------------------------------------------------

void GLView::queuePointerEvent(int type, intptr_t id, float x, float y) {
    if (type < POINTER_PRESSED || type > MOUSE_WHEEL) {
        log("GLView::queuePointerEvent: unknown pointer event type %d", type);
        return;
    }
    if (type == MOUSE_WHEEL || !_acceptingInput.load()) return;
    std::lock_guard<std::mutex> lock(_inputMutex);
    _inputQueue.push_back(QueuedInput{false, type, id, x, y, EventKeyboard::KeyCode::KEY_NONE});
}

void GLView::queueKeyEvent(int type, EventKeyboard::KeyCode key) {
    if (type != KEY_DOWN && type != KEY_UP) {
        log("GLView::queueKeyEvent: unknown key event type %d", type);
        return;
    }
    if (!_acceptingInput.load()) return;
    std::lock_guard<std::mutex> lock(_inputMutex);
    _inputQueue.push_back(QueuedInput{true, type, 0, 0, 0, key});
}

void GLView::processInput() {
    Director* director = Director::getInstance();
    if (director->getOpenGLView() != this || !director->getEventDispatcher()) {
        // Not driven by the engine (yet, or any more): nothing queued may wait for it.
        _acceptingInput.store(false);
        std::lock_guard<std::mutex> lock(_inputMutex);
        _inputQueue.clear();
        return;
    }
    _acceptingInput.store(true);

    std::vector<QueuedInput> events;
    {
        std::lock_guard<std::mutex> lock(_inputMutex);
        // Swapping keeps the lock short and frees it before dispatch: a listener may queue input
        // without deadlocking, and that input goes out on the next call.
        events.swap(_inputQueue);
    }

    // Consecutive pointer events of one phase with distinct ids go out as one multi-touch event.
    std::vector<QueuedInput> pending;
    // Means something only while pending holds entries; the first pointer sets it.
    Phase pendingPhase = Phase::BEGAN;
    for (const QueuedInput& in : events) {
        if (in.isKey) {
            // Pointers that arrived before the key must reach listeners before it.
            flushPending(pending, pendingPhase);
            EventKeyboard event(in.key, in.type == KEY_DOWN);
            director->getEventDispatcher()->dispatchEvent(&event);
            continue;
        }
        QueuedInput pointer = in;
        Phase phase;
        switch (in.type) {
            case POINTER_PRESSED:
                phase = Phase::BEGAN;
                break;
            case POINTER_MOVED:
                phase = Phase::MOVED;
                break;
            case POINTER_RELEASED:
                phase = Phase::ENDED;
                break;
            case MOUSE_PRESSED:
                // Buttons share one touch: a second button pressed during a hold is dropped, the
                // first release ends the touch, and the other button's release is then ignored.
                if (_mouseDown) continue;
                _mouseDown = true;
                phase = Phase::BEGAN;
                break;
            case MOUSE_MOVED:
                if (!_mouseDown) continue;  // hovering is not a touch
                phase = Phase::MOVED;
                break;
            case MOUSE_RELEASED:
                if (!_mouseDown) continue;
                _mouseDown = false;
                phase = Phase::ENDED;
                break;
            default:
                continue;
        }
        // Relies on the mouse types being numbered after the pointer types.
        if (in.type >= MOUSE_PRESSED) pointer.id = 0;  // the mouse is touch 0
        bool sameId =
            std::any_of(pending.begin(), pending.end(), [&](const QueuedInput& p) { return p.id == pointer.id; });
        // An event carries one phase and one position per id. Press 1, press 2, move 1, move 1
        // goes out as one BEGAN with two touches, then two MOVED events.
        if (!pending.empty() && (phase != pendingPhase || sameId)) flushPending(pending, pendingPhase);
        pendingPhase = phase;
        pending.push_back(pointer);
    }
    flushPending(pending, pendingPhase);
}

// Splits the batch into the parallel arrays dispatchPointers takes and leaves it empty, ready for
// the next phase.
void GLView::flushPending(std::vector<QueuedInput>& pending, Phase phase) {
    if (pending.empty()) return;
    std::vector<intptr_t> ids;
    std::vector<float> xs, ys;
    for (const auto& p : pending) {
        ids.push_back(p.id);
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    pending.clear();
    dispatchPointers(phase, static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
}

// This and the three calls below dispatch at once, without passing through the queue, its
// accepting flag or the mouse button state.
void GLView::handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    dispatchPointers(Phase::BEGAN, num, ids, xs, ys);
}
void GLView::handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    dispatchPointers(Phase::MOVED, num, ids, xs, ys);
}
void GLView::handleTouchesEnd(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    dispatchPointers(Phase::ENDED, num, ids, xs, ys);
}
void GLView::handleTouchesCancel(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    dispatchPointers(Phase::CANCELLED, num, ids, xs, ys);
}

// Copies ids and positions out first, because dispatchPointers erases from _activeTouches as it
// goes.
void GLView::cancelAllTouches() {
    std::vector<intptr_t> ids;
    std::vector<float> xs, ys;
    for (const auto& entry : _activeTouches) {
        Vec2 p = entry.second->getLocationInView();
        ids.push_back(entry.first);
        // Back to frame pixels, since dispatchPointers converts to points again: with scale 2 and
        // origin -100, point 200 becomes pixel 300, and (300 + 100) / 2 is 200.
        xs.push_back(p.x * _scaleX + _viewPortRect.origin.x);
        ys.push_back(p.y * _scaleY + _viewPortRect.origin.y);
    }
    // The button may still be held; its later moves and release are then dropped until a new
    // press.
    _mouseDown = false;
    if (!ids.empty())
        dispatchPointers(Phase::CANCELLED, static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
}

// Frame pixels (top-left origin) to view points, then one EventTouch for the touches that apply:
// a press of an id already down, or a move or release of an id not down, is ignored.
void GLView::dispatchPointers(Phase phase, int num, const intptr_t ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> touches;
    for (int i = 0; i < num; ++i) {
        float vx = (xs[i] - _viewPortRect.origin.x) / _scaleX;
        // Pixel y runs down while the viewport origin is measured from the bottom; the same offset
        // fits both because the viewport is centred, with equal margins above and below.
        float vy = (ys[i] - _viewPortRect.origin.y) / _scaleY;
        auto found = _activeTouches.find(ids[i]);
        if (phase == Phase::BEGAN) {
            if (found != _activeTouches.end()) continue;
            // Takes the lowest free id: with 0, 1 and 2 down, ending 1 makes the next press 1
            // again.
            int slot = 0;
            while (slot < EventTouch::MAX_TOUCHES && (_usedTouchIds & (1u << slot))) ++slot;
            if (slot == EventTouch::MAX_TOUCHES) {
                log("GLView: more than %d touches at once; touch ignored", EventTouch::MAX_TOUCHES);
                // The host id is not recorded, so its later moves and release are ignored too.
                continue;
            }
            _usedTouchIds |= 1u << slot;
            auto* touch = new Touch();
            touch->setTouchInfo(slot, vx, vy);
            _activeTouches[ids[i]] = touch;
            touches.push_back(touch);
        } else {
            if (found == _activeTouches.end()) continue;
            Touch* touch = found->second;
            touch->setTouchInfo(touch->getID(), vx, vy);
            touches.push_back(touch);
            if (phase == Phase::ENDED || phase == Phase::CANCELLED) {
                // The id is free before the event goes out, so a press begun by a listener may
                // already reuse it.
                _usedTouchIds &= ~(1u << touch->getID());
                _activeTouches.erase(found);  // the reference moves to `touches` until dispatched
            }
        }
    }
    if (touches.empty()) return;

    EventTouch event;
    switch (phase) {
        case Phase::BEGAN:
            event.setEventCode(EventTouch::EventCode::BEGAN);
            break;
        case Phase::MOVED:
            event.setEventCode(EventTouch::EventCode::MOVED);
            break;
        case Phase::ENDED:
            event.setEventCode(EventTouch::EventCode::ENDED);
            break;
        case Phase::CANCELLED:
            event.setEventCode(EventTouch::EventCode::CANCELLED);
            break;
    }
    event.setTouches(touches);
    // Keep the touches alive through the dispatch even if a listener ends them (cancelAllTouches).
    for (Touch* t : touches) t->retain();
    // Without a dispatcher the event is lost, but the releases below still run and the reference
    // counts stay balanced.
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher()) dispatcher->dispatchEvent(&event);
    for (Touch* t : touches) t->release();
    // Second release, for the reference the map held until the erase above; touches that began or
    // moved keep theirs.
    if (phase == Phase::ENDED || phase == Phase::CANCELLED)
        for (Touch* t : touches) t->release();
}

}  // namespace cocos2d
