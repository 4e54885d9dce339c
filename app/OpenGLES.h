#pragma once

#include <EGL/egl.h>

namespace Platform {
class SwapChainPanel;
}

// Owns the EGL display, context and chosen configuration of the whole run, and makes window
// surfaces on the host's panel. Failures raise Platform::Exception with E_FAIL (or E_INVALIDARG for
// a missing panel) and the texts below.
//
// Displays are tried in order: the window system's (X11 when the panel has a window), the
// default display, then Mesa's software surfaceless display. Headless panels get pbuffer surfaces.
class OpenGLES {
public:
    OpenGLES() = default;
    virtual ~OpenGLES() { cleanup(); }
    OpenGLES(const OpenGLES&) = delete;
    OpenGLES& operator=(const OpenGLES&) = delete;

    // `nativeDisplay` is the X11 display of the host window, or null when running headless.
    virtual void initialize(void* nativeDisplay, bool headless);
    virtual void cleanup();
    virtual void reset();

    virtual EGLSurface createSurface(Platform::SwapChainPanel* panel);
    virtual void destroySurface(EGLSurface surface);
    virtual void makeCurrent(EGLSurface surface);
    virtual EGLBoolean swapBuffers(EGLSurface surface);
    virtual void getSurfaceDimensions(EGLSurface surface, int* width, int* height);

    EGLDisplay display() const { return _display; }
    EGLContext context() const { return _context; }
    EGLConfig config() const { return _config; }
    bool isHeadless() const { return _headless; }
    // Which display of the fallback chain answered: 0 window system, 1 default, 2 surfaceless.
    int displayKind() const { return _displayKind; }

private:
    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLContext _context = EGL_NO_CONTEXT;
    EGLConfig _config = nullptr;
    void* _nativeDisplay = nullptr;
    bool _headless = false;
    int _displayKind = -1;
};
