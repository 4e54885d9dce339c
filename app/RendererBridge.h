#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "InputEvents.h"

namespace Platform {
class CoreDispatcher;
class SwapChainPanel;
}  // namespace Platform

namespace QvApp {

// A rectangle of the drawing surface in pixels, the origin at the bottom left (as GL counts).
struct SurfaceBox {
    int x, y, width, height;
};

// What the host page needs of the engine side: the page's render worker drives it, its input
// handlers queue events into it. Cocos2dRenderer is the real one; tests use fakes.
class RendererBridge {
public:
    virtual ~RendererBridge() = default;

    virtual void resume() = 0;
    virtual void pause() = 0;
    // Applies size, dpi and orientation changes, drains queued input and renders one frame.
    virtual void draw(int width, int height, float dpi, int orientation) = 0;
    virtual void recreateDeviceResources() = 0;
    // Whether the last draw() drew anything. When it did not, the surface still shows the current
    // picture and the page skips the swap.
    virtual bool frameDrawn() const { return true; }
    // Render thread: the next draw() draws the whole frame (the window was exposed again).
    virtual void invalidateFrame() {}
    // Render thread, after draw(): the rectangles of the surface that the frames drawn since the
    // last call changed, added to `boxes`; false when the whole surface may have changed.
    virtual bool takeFrameChange(std::vector<SurfaceBox>& boxes) {
        (void)boxes;
        return false;
    }
    // Seconds from one frame to the next when frames follow the clock; 0 when they are stepped (a
    // fixed time step) and run as fast as they can.
    virtual double frameInterval() const { return 0.0; }

    virtual bool hasGLView() const = 0;
    virtual bool isCursorVisible() const = 0;
    virtual bool appShouldExit() const = 0;

    // Thread-safe: called by the input thread (pointers) and the UI thread (keys).
    virtual void queuePointerEvent(int type, const Platform::PointerEventArgs& args) = 0;
    virtual void queueKeyEvent(int type, const Platform::KeyEventArgs& args) = 0;
};

using RendererFactory = std::function<std::shared_ptr<RendererBridge>(
    int width, int height, float dpi, int orientation, Platform::CoreDispatcher* dispatcher,
    Platform::SwapChainPanel* panel)>;

}  // namespace QvApp
