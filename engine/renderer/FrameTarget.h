#pragma once

#include <GLES2/gl2.h>

namespace cocos2d {

// A colour-only framebuffer the size of an offscreen surface (a pbuffer), that director frames are
// drawn into in its place (the renderer decides when; see Renderer::setFrameTargetUse). The surface
// carries a depth and a stencil buffer (its configuration asks for both), which no frame uses, and
// the software rasterizer keeps its faster path for framebuffers without them. The target stays bound after a frame: whoever reads the frame (a
// screenshot, the presenter that copies it to a window, a test) reads the bound framebuffer. A
// pbuffer is never shown by a swap, so nothing is copied back to it.
class FrameTarget {
public:
    FrameTarget() = default;
    // The GL names are deleted when their context is current; otherwise they go with the context.
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes the target ready for a frame of `width` x `height` on the current context `context`,
    // anew when the context or the size changed; `fresh` tells that its pixels are not the last
    // frame's then. False when it cannot be made there. Binds nothing.
    bool prepare(void* context, GLint width, GLint height, bool* fresh);
    // The target's framebuffer on the current context `context`; 0 when it has none.
    GLuint framebufferOn(void* context) const { return context == _context ? _framebuffer : 0; }
    // `context` is about to be destroyed: the names made on it are deleted when it is `current`,
    // and forgotten otherwise (the framebuffer goes with the context). A context made later at the
    // same address gets a target of its own.
    void contextWillEnd(void* context, bool current);

    // Deletes the target (its context must be current); the next prepare() makes a new one.
    void release();

private:
    // Drops the names without deleting them (they are not, or no longer, the current context's).
    void forget() {
        _framebuffer = _colour = 0;
        _width = _height = 0;
    }

    void* _context = nullptr;  // the context the names below belong to
    bool _unusable = false;    // that context can have no target
    GLuint _framebuffer = 0;
    GLuint _colour = 0;  // a texture: a renderbuffer cannot take the rasterizer's own pixel order
    GLint _width = 0;
    GLint _height = 0;
};

}  // namespace cocos2d
