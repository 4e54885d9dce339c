#pragma once

#include <EGL/egl.h>

#include <string>

#include "math/Size.h"
#include "platform/GLView.h"

namespace cocos2d {

// A view that renders into an EGL pbuffer on Mesa's surfaceless platform: the same frames as the
// window view, with no display. Tests and headless runs read the frame back with
// utils::captureScreen or utils::readFramebuffer. The context is current on the creating thread.
class GLViewOffscreen : public GLView {
public:
    // Size in pixels; also the initial frame size. Null (and a log line) when EGL cannot make a
    // pbuffer with a GLES 2 context.
    static GLViewOffscreen* create(const std::string& viewName, const Size& size);

    bool isOpenGLReady() override;
    // Finishes the frame (pending screen captures read it first) and waits until GL has drawn it; the
    // pbuffer keeps its contents.
    void swapBuffers() override;

    // Makes this view's context current on the calling thread and applies the viewport.
    bool makeCurrent();

    const std::string& getViewName() const { return _viewName; }
    EGLDisplay getEGLDisplay() const { return _display; }
    EGLContext getEGLContext() const { return _context; }

protected:
    GLViewOffscreen() = default;
    ~GLViewOffscreen() override;

    bool initWithSize(const std::string& viewName, const Size& size);

private:
    std::string _viewName;
    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLConfig _config = nullptr;
    EGLContext _context = EGL_NO_CONTEXT;
    EGLSurface _surface = EGL_NO_SURFACE;
};

}  // namespace cocos2d
