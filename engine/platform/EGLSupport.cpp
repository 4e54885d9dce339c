/*
 * Sets up EGL for the GL views: finds and initialises a display, picks a config, creates and
 * destroys contexts, and makes a view current. The normal order is display, config, context, then
 * makeViewCurrent() before drawing. Two process-wide tables carry the shared state: the displays
 * already initialised, and for each display the first context created on it, which later contexts
 * share objects with and destroyContext() leaves alone. Failures come back as false,
 * EGL_NO_DISPLAY or EGL_NO_CONTEXT.
 */
#include "platform/EGLSupport.h"

#include <EGL/eglext.h>

#include <cstring>
#include <map>
#include <set>

#include "base/Log.h"
#include "platform/GLView.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

#include <GLES2/gl2.h>

namespace cocos2d {
namespace egl {

namespace {

// Holds displays whose eglInitialize succeeded; a failed one is not recorded, so a later call
// tries again.
std::set<EGLDisplay>& initializedDisplays() {
    static std::set<EGLDisplay> displays;
    return displays;
}

std::map<EGLDisplay, EGLContext>& rootContexts() {
    static std::map<EGLDisplay, EGLContext> roots;
    return roots;
}

}  // namespace

// A plain substring hit is not enough: "EGL_KHR_image" found inside "EGL_KHR_image_base" is
// rejected at the '_' that follows, and the search goes on. The name must not be empty, since the
// search advances by its length.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t len = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + len, name)) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[len] == '\0' || p[len] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

bool initializeDisplay(EGLDisplay display) {
    if (display == EGL_NO_DISPLAY) return false;
    if (initializedDisplays().count(display)) return true;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        log("EGL: eglInitialize failed (%s)", errorString(eglGetError()));
        return false;
    }
    initializedDisplays().insert(display);
    return true;
}

EGLDisplay surfacelessDisplay() {
    // The initialiser runs once, so its outcome, failure included, holds for the rest of the
    // process.
    static EGLDisplay display = [] {
        EGLDisplay d = EGL_NO_DISPLAY;
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        // eglGetProcAddress may return a pointer for a function the driver does not support, so
        // the extension string is tested first.
        if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            auto getPlatformDisplay =
                reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
            if (getPlatformDisplay) {
                d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
                if (d != EGL_NO_DISPLAY && !initializeDisplay(d)) d = EGL_NO_DISPLAY;
            }
        }
        if (d == EGL_NO_DISPLAY) {
            d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
            if (d != EGL_NO_DISPLAY && !initializeDisplay(d)) d = EGL_NO_DISPLAY;
        }
        if (d == EGL_NO_DISPLAY) log("EGL: no display for offscreen rendering");
        return d;
    }();
    return display;
}

bool chooseConfig(EGLDisplay display, EGLint surfaceType, EGLConfig* config) {
    // The sizes are minimums, and EGL sorts deeper colour first, so a config with 16 bits per
    // channel may lead the list. The loop below passes over it in favour of an exact 8-8-8-8.
    const EGLint attribs[] = {EGL_SURFACE_TYPE, surfaceType, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                              EGL_RED_SIZE,     8,           EGL_GREEN_SIZE,      8,
                              EGL_BLUE_SIZE,    8,           EGL_ALPHA_SIZE,      8,
                              EGL_DEPTH_SIZE,   8,           EGL_STENCIL_SIZE,    8,
                              EGL_NONE};
    // EGL sorts configs with the smallest sufficient depth buffer first among equal colour sizes; pick
    // the first with exactly 8 bits per colour channel.
    EGLConfig configs[64];
    EGLint count = 0;
    // Finding nothing is not an EGL error: with count 0 the log line shows EGL_SUCCESS.
    if (!eglChooseConfig(display, attribs, configs, 64, &count) || count == 0) {
        log("EGL: no RGBA8 GLES 2 config with depth and stencil (%s)", errorString(eglGetError()));
        return false;
    }
    for (EGLint i = 0; i < count; ++i) {
        EGLint r = 0, g = 0, b = 0, a = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
        if (r == 8 && g == 8 && b == 8 && a == 8) {
            *config = configs[i];
            return true;
        }
    }
    *config = configs[0];
    return true;
}

EGLContext createContext(EGLDisplay display, EGLConfig config) {
    // The bound API is per-thread state that eglCreateContext reads, so it is set on each call.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("EGL: GLES API not available (%s)", errorString(eglGetError()));
        return EGL_NO_CONTEXT;
    }
    const EGLint attribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    auto& roots = rootContexts();
    auto it = roots.find(display);
    EGLContext share = it != roots.end() ? it->second : EGL_NO_CONTEXT;
    EGLContext context = eglCreateContext(display, config, share, attribs);
    if (context == EGL_NO_CONTEXT) {
        log("EGL: eglCreateContext failed (%s)", errorString(eglGetError()));
        return EGL_NO_CONTEXT;
    }
    // Recorded after success alone, so a failed first attempt leaves the place free for the next
    // context.
    if (share == EGL_NO_CONTEXT) roots[display] = context;
    return context;
}

void destroyContext(EGLDisplay display, EGLContext context) {
    if (context == EGL_NO_CONTEXT) return;
    auto it = rootContexts().find(display);
    // The root stays, because the next createContext passes it as the share context.
    if (it != rootContexts().end() && it->second == context) return;
    // Told before the destroy, while the handle is still valid.
    Renderer::contextWillEnd(context);
    eglDestroyContext(display, context);
}

// Returns string literals, so there is nothing to free. eglGetError resets the error as it reads
// it, so callers pass its result straight in.
const char* errorString(EGLint error) {
    switch (error) {
        case EGL_SUCCESS:
            return "EGL_SUCCESS";
        case EGL_NOT_INITIALIZED:
            return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS:
            return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC:
            return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE:
            return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG:
            return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT:
            return "EGL_BAD_CONTEXT";
        case EGL_BAD_CURRENT_SURFACE:
            return "EGL_BAD_CURRENT_SURFACE";
        case EGL_BAD_DISPLAY:
            return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH:
            return "EGL_BAD_MATCH";
        case EGL_BAD_NATIVE_PIXMAP:
            return "EGL_BAD_NATIVE_PIXMAP";
        case EGL_BAD_NATIVE_WINDOW:
            return "EGL_BAD_NATIVE_WINDOW";
        case EGL_BAD_PARAMETER:
            return "EGL_BAD_PARAMETER";
        case EGL_BAD_SURFACE:
            return "EGL_BAD_SURFACE";
        case EGL_CONTEXT_LOST:
            return "EGL_CONTEXT_LOST";
        default:
            return "unknown EGL error";
    }
}

bool makeViewCurrent(EGLDisplay display, EGLSurface surface, EGLContext context, const GLView& view,
                     const char* who) {
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT) return false;
    // Switching is skipped when the pair is already current, but the viewport below is set on each
    // successful call, so one changed in between is put back.
    if (eglGetCurrentContext() != context || eglGetCurrentSurface(EGL_DRAW) != surface) {
        if (!eglMakeCurrent(display, surface, surface, context)) {
            log("%s::makeCurrent: eglMakeCurrent failed (%s)", who, errorString(eglGetError()));
            return false;
        }
        // The cache described the context that was current before; stale entries would not match
        // this one.
        GL::invalidateStateCache();
    }
    const Rect& vp = view.getViewPortRect();
    if (vp.size.width > 0 && vp.size.height > 0) {
        glViewport(static_cast<GLint>(vp.origin.x), static_cast<GLint>(vp.origin.y),
                   static_cast<GLsizei>(vp.size.width), static_cast<GLsizei>(vp.size.height));
    } else {
        glViewport(0, 0, static_cast<GLsizei>(view.getFrameSize().width),
                   static_cast<GLsizei>(view.getFrameSize().height));
    }
    return true;
}

}  // namespace egl
}  // namespace cocos2d
