#pragma once

#include <EGL/egl.h>

#include <map>
#include <memory>
#include <vector>

#include "RendererBridge.h"

class SoftwarePresenter;

namespace Platform {
class SwapChainPanel;
}

// Owns the EGL display, context and chosen configuration of the whole run, and makes window
// surfaces on the host's panel. Failures raise Platform::Exception with E_FAIL (or E_INVALIDARG for
// a missing panel) and the texts below.
//
// Displays are tried in order: the window system's (X11 when the panel has a window), the
// default display, then Mesa's software surfaceless display. Headless panels get pbuffer surfaces.
//
// On a software driver a window's frames are drawn into a pbuffer of the window's size and shown
// by a SoftwarePresenter, which copies only what changed (the swap of a window surface would send
// the whole window to the display each frame); the surface handle given out then stands for that
// pbuffer, which follows the panel's size. Where no presenter can be made, a window surface.
class OpenGLES {
public:
    OpenGLES();
    virtual ~OpenGLES();
    OpenGLES(const OpenGLES&) = delete;
    OpenGLES& operator=(const OpenGLES&) = delete;

    // `nativeDisplay` is the X11 display of the host window, or null when running headless.
    virtual void initialize(void* nativeDisplay, bool headless);
    virtual void cleanup();
    virtual void reset();

    virtual EGLSurface createSurface(Platform::SwapChainPanel* panel);
    virtual void destroySurface(EGLSurface surface);
    virtual void makeCurrent(EGLSurface surface);
    // Shows the frame: `changed` are the rectangles that differ from the frame shown before (null:
    // all of it). A window surface is swapped whole whatever they say.
    virtual EGLBoolean swapBuffers(EGLSurface surface, const std::vector<QvApp::SurfaceBox>* changed = nullptr);
    virtual void getSurfaceDimensions(EGLSurface surface, int* width, int* height);

    EGLDisplay display() const { return _display; }
    EGLContext context() const { return _context; }
    EGLConfig config() const { return _config; }
    bool isHeadless() const { return _headless; }
    // Which display of the fallback chain answered: 0 window system, 1 default, 2 surfaceless.
    int displayKind() const { return _displayKind; }

    // Whether a window's frames are shown by a presenter (a pbuffer stands for the window).
    bool isPresented(EGLSurface surface) const { return _presented.count(surface) != 0; }

private:
    struct Presented;
    Presented* presented(EGLSurface surface) const;
    EGLSurface createPresentedSurface(Platform::SwapChainPanel* panel);

    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLContext _context = EGL_NO_CONTEXT;
    EGLConfig _config = nullptr;
    void* _nativeDisplay = nullptr;
    bool _headless = false;
    int _displayKind = -1;
    bool _softwareDriver = false;
    // Keyed by the handle given out for each presented window.
    std::map<EGLSurface, std::unique_ptr<Presented>> _presented;
};
