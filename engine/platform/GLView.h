#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "base/EventKeyboard.h"
#include "base/EventTouch.h"
#include "base/Ref.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace cocos2d {

class Touch;

// How the design resolution is fitted into the frame (the window or surface, in pixels).
enum class ResolutionPolicy {
    EXACT_FIT,     // stretch both axes to the frame; the whole design area shows, aspect not kept
    NO_BORDER,     // one scale that fills the frame; part of the design area may be cut off
    SHOW_ALL,      // one scale that fits the whole design area; bars where the aspect differs
    FIXED_HEIGHT,  // design height kept, design width widened or narrowed to the frame's aspect
    FIXED_WIDTH,   // design width kept, design height changed to the frame's aspect
    UNKNOWN,
};

// Base of the views the Director draws into. Keeps the frame size, the design resolution and the
// scale and viewport that follow from them, and the input queue.
//
// Input: any thread may queue pointer and key events; the Director's processInput() call at the
// start of each frame drains the queue on the render thread, turns frame pixels into view points
// and dispatches EventTouch and EventKeyboard. Events queued before the engine first drained this
// view's queue (see processInput) are dropped.
class GLView : public Ref {
public:
    // Pointer event types of queuePointerEvent.
    enum PointerEventType {
        POINTER_PRESSED = 0,
        POINTER_MOVED = 1,
        POINTER_RELEASED = 2,
        MOUSE_PRESSED = 3,
        MOUSE_MOVED = 4,
        MOUSE_RELEASED = 5,
        MOUSE_WHEEL = 6,
    };
    // Key event types of queueKeyEvent.
    enum KeyEventType { KEY_DOWN = 0, KEY_UP = 1 };

    ~GLView() override;

    // ---- what a concrete view provides ----------------------------------------------------------
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    // Asks the host loop to stop: windowShouldClose() answers true afterwards. Does not release the
    // view; whoever holds it releases it.
    virtual void end();
    virtual void pollEvents() {}
    virtual bool windowShouldClose() { return _shouldClose; }
    virtual void setCursorVisible(bool visible) { _cursorVisible = visible; }
    bool isCursorVisible() const { return _cursorVisible; }

    // ---- sizes ----------------------------------------------------------------------------------
    const Size& getFrameSize() const { return _screenSize; }
    // A new frame size keeps the design resolution and policy, and recomputes scale and viewport.
    virtual void setFrameSize(float width, float height);

    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }

    // Part of the design area that shows in the frame, and where it starts, in design points.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const;

    // Pixels per design point.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The design area in frame pixels (origin bottom-left, as GL viewports are).
    const Rect& getViewPortRect() const { return _viewPortRect; }

    // Viewport and scissor given in design points; the view converts to pixels.
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    // The last scissor rectangle set, in design points.
    virtual Rect getScissorRect() const;

    // ---- input ----------------------------------------------------------------------------------
    // Thread-safe. (x, y) are frame pixels, origin top-left, y down. Types: 0/1/2 touch or pen press,
    // move, release; 3/4/5 mouse press, move, release (the mouse is touch 0; moves with no button
    // down are dropped); 6 wheel (ignored).
    void queuePointerEvent(int type, intptr_t id, float x, float y);
    // Thread-safe. type 0 key down, 1 key up.
    void queueKeyEvent(int type, EventKeyboard::KeyCode key);

    // Render thread, start of each frame. The first call made while this view is the Director's
    // view opens the queue; until then queued events are dropped.
    void processInput();
    bool isAcceptingInput() const { return _acceptingInput.load(); }

    // Render thread: touch handling with frame pixels (top-left origin), as processInput does it.
    // Several pointers in one call become one event with several touches.
    void handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int num, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int num, const intptr_t ids[], const float xs[], const float ys[]);
    // Ends every touch still down with a CANCELLED event (e.g. when the window loses focus).
    void cancelAllTouches();
    // Touches currently down.
    size_t getActiveTouchCount() const { return _activeTouches.size(); }

protected:
    GLView();

    // Applies the resolution policy to the frame size: scale, viewport, visible area.
    void updateDesignResolutionSize();
    // GL calls for the viewport and the scissor box, in frame pixels; views without GL override them.
    virtual void applyViewport(int x, int y, int w, int h);
    virtual void applyScissor(int x, int y, int w, int h);

    Size _screenSize;
    Size _designResolutionSize;
    Size _requestedDesignSize;
    ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNKNOWN;
    Rect _viewPortRect;
    Rect _scissorRectInPoints;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    bool _cursorVisible = true;
    bool _shouldClose = false;

private:
    struct QueuedInput {
        bool isKey;
        int type;
        intptr_t id;
        float x, y;
        EventKeyboard::KeyCode key;
    };
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };

    void dispatchPointers(Phase phase, int num, const intptr_t ids[], const float xs[], const float ys[]);
    void flushPending(std::vector<QueuedInput>& pending, Phase phase);

    std::mutex _inputMutex;
    std::vector<QueuedInput> _inputQueue;
    std::atomic<bool> _acceptingInput{false};

    // Render thread only.
    std::map<intptr_t, Touch*> _activeTouches;  // host id -> touch (retained)
    unsigned _usedTouchIds = 0;                 // bit i set = Touch id i in use
    bool _mouseDown = false;
};

}  // namespace cocos2d
