#pragma once

#include <string>

#include "platform/GLView.h"

namespace cocos2d {

// A view with no GL and no display: the Director runs on it for tests and scripted runs. Viewport
// and scissor calls are recorded instead of sent to GL; swapping only counts frames.
class GLViewNull : public GLView {
public:
    // Frame size in pixels; the design resolution starts equal to it.
    static GLViewNull* create(float frameWidth = 1366.0f, float frameHeight = 768.0f);

    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { ++_swapCount; }
    unsigned getSwapCount() const { return _swapCount; }

    bool isScissorEnabled() override { return _scissorEnabled; }
    // Stands in for glEnable/glDisable(GL_SCISSOR_TEST), which this view cannot reach.
    void setScissorEnabled(bool enabled) { _scissorEnabled = enabled; }
    // Last viewport and scissor box handed to GL, in frame pixels.
    const Rect& getLastViewportInPixels() const { return _lastViewport; }
    const Rect& getLastScissorInPixels() const { return _lastScissor; }

    // Test input, delivered at once: queues the event and drains the queue, as a frame start would.
    // The view must be the Director's view. (x, y) are frame pixels, origin top-left.
    void simulatePointer(int type, intptr_t id, float x, float y);
    void simulateKey(int type, EventKeyboard::KeyCode key);
    // Press and release at one point.
    void simulateTap(float x, float y, intptr_t id = 1);

protected:
    GLViewNull() = default;
    void applyViewport(int x, int y, int w, int h) override;
    void applyScissor(int x, int y, int w, int h) override;

private:
    unsigned _swapCount = 0;
    bool _scissorEnabled = false;
    Rect _lastViewport;
    Rect _lastScissor;
};

}  // namespace cocos2d
