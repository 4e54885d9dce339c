/*
 * Brings up EGL for the program: it picks a display, a config and one ES 2 context, then hands out
 * surfaces that callers treat as opaque handles. A handle is either a real EGL surface or the
 * address of a Presented entry, and every method that takes one looks it up in _presented first to
 * tell which. initialize must succeed before surfaces are made, and makeCurrent must run on the
 * drawing thread before that thread issues GL calls. cleanup invalidates every handle given out,
 * so surfaces have to be created again after reset. Failures in setup, surface creation and
 * binding throw, while a failed swap is reported by its return value.
 */
#include "OpenGLES.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "base/Log.h"
#include "renderer/Renderer.h"
#include "PlatformException.h"
#include "SoftwarePresenter.h"
#include "SwapChainPanel.h"

#ifndef EGL_PLATFORM_SURFACELESS_MESA
// Older eglext.h headers lack this token, so the build supplies its registered value itself.
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace {

// Window configs that can keep the back buffer across swaps come first: the engine then redraws only
// the parts of a frame that changed.
const EGLint kPreservedWindowConfigAttributes[] = {
    EGL_RED_SIZE,     8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 8, EGL_STENCIL_SIZE, 8,
    EGL_SURFACE_TYPE, EGL_WINDOW_BIT | EGL_SWAP_BEHAVIOR_PRESERVED_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
    EGL_NONE};
// Second choice for windows, used when no config offers preserved swaps. It differs from the list
// above only in the surface type bits.
const EGLint kWindowConfigAttributes[] = {EGL_RED_SIZE,     8, EGL_GREEN_SIZE,      8, EGL_BLUE_SIZE,     8,
                                          EGL_ALPHA_SIZE,   8, EGL_DEPTH_SIZE,      8, EGL_STENCIL_SIZE,  8,
                                          EGL_SURFACE_TYPE, EGL_WINDOW_BIT,        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                          EGL_NONE};
// Used when headless or on the surfaceless display, where no window surface is ever requested.
const EGLint kPbufferConfigAttributes[] = {EGL_RED_SIZE,     8, EGL_GREEN_SIZE,      8, EGL_BLUE_SIZE,     8,
                                           EGL_ALPHA_SIZE,   8, EGL_DEPTH_SIZE,      8, EGL_STENCIL_SIZE,  8,
                                           EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,       EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                           EGL_NONE};
const EGLint kContextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};

// eglGetError also clears the thread's error, so the code is read once, here, and goes to the log
// only. The exception carries just the text. Calling another EGL function before fail would
// replace the error being reported.
[[noreturn]] void fail(int32_t code, const char* text) {
    cocos2d::log("OpenGLES: %s (egl error 0x%x)", text, eglGetError());
    throw Platform::Exception(code, text);
}

}  // namespace

// One window shown through a presenter. The panel is borrowed and must outlive the entry. The
// pbuffer is a bare EGL handle that destroying the entry does not free: destroySurface and
// getSurfaceDimensions destroy it explicitly, and cleanup leaves it to eglTerminate.
struct OpenGLES::Presented {
    Platform::SwapChainPanel* panel;
    EGLSurface pbuffer;
    std::unique_ptr<SoftwarePresenter> presenter;
    int refusedWidth = 0, refusedHeight = 0;  // a size no surface could be made for, not tried again
};

// Constructor and destructor are defined here, not in the header, because the map's unique_ptr
// needs the complete Presented type to delete its entries.
OpenGLES::OpenGLES() = default;
OpenGLES::~OpenGLES() { cleanup(); }

// Stores both arguments for reset to use again. If a step after eglInitialize throws, _display is
// already set, so cleanup can still terminate it.
void OpenGLES::initialize(void* nativeDisplay, bool headless) {
    _nativeDisplay = nativeDisplay;
    _headless = headless;

    // This is an extension function, so its address is looked up at run time and may be null. It
    // is required even when the default display would end up being used.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) fail(Platform::E_FAIL, "Failed to get function eglGetPlatformDisplayEXT");

    // The chain of displays, best first; each one that cannot be initialised gives way to the next.
    struct Candidate {
        // The kind doubles as the value stored in _displayKind. A headless run tries only 2, even
        // if a native display was passed; a windowed run with a null native display tries 1, then
        // 2.
        int kind;
        bool usable;
    } candidates[] = {{0, nativeDisplay != nullptr && !headless}, {1, !headless}, {2, true}};
    bool initialised = false;
    bool gotAny = false;
    for (const Candidate& c : candidates) {
        if (!c.usable) continue;
        EGLDisplay display = EGL_NO_DISPLAY;
        if (c.kind == 0)
            display = getPlatformDisplay(EGL_PLATFORM_X11_KHR, nativeDisplay, nullptr);
        else if (c.kind == 1)
            display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        else
            display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY) continue;
        // Separates the two errors below: no display obtained at all, or at least one obtained but
        // none that would initialise.
        gotAny = true;
        if (eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
            _display = display;
            _displayKind = c.kind;
            initialised = true;
            break;
        }
    }
    if (!gotAny) fail(Platform::E_FAIL, "Failed to get EGL display");
    if (!initialised) fail(Platform::E_FAIL, "Failed to initialize EGL");

    eglBindAPI(EGL_OPENGL_ES_API);
    EGLint count = 0;
    const bool pbuffer = _headless || _displayKind == 2;
    // eglChooseConfig can succeed and still match nothing, leaving count at 0. Both that and an
    // outright failure lead to the plainer list below; the pbuffer case skips this query and goes
    // there directly.
    if (!pbuffer && (eglChooseConfig(_display, kPreservedWindowConfigAttributes, &_config, 1, &count) != EGL_TRUE))
        count = 0;
    if (count == 0) {
        const EGLint* attributes = pbuffer ? kPbufferConfigAttributes : kWindowConfigAttributes;
        if (eglChooseConfig(_display, attributes, &_config, 1, &count) != EGL_TRUE || count == 0)
            fail(Platform::E_FAIL, "Failed to choose first EGLConfig");
    }

    _context = eglCreateContext(_display, _config, EGL_NO_CONTEXT, kContextAttributes);
    if (_context == EGL_NO_CONTEXT) fail(Platform::E_FAIL, "Failed to create EGL context");

    // Mesa names its software drivers (llvmpipe, softpipe) "swrast".
    using DriverName = const char* (*)(EGLDisplay);
    // Another optional extension function. Without it the driver name stays null, _softwareDriver
    // is false, and windows get ordinary window surfaces.
    auto driverName = reinterpret_cast<DriverName>(eglGetProcAddress("eglGetDisplayDriverName"));
    const char* driver = driverName ? driverName(_display) : nullptr;
    _softwareDriver = driver && std::strstr(driver, "swrast") != nullptr;
}

void OpenGLES::cleanup() {
    _presented.clear();  // their pbuffers go with the display
    // Makes a second call harmless: after the first, _display is EGL_NO_DISPLAY and nothing below
    // runs again, as when the destructor follows an explicit cleanup.
    if (_display != EGL_NO_DISPLAY) {
        // Called from the destructor too: only this class's own teardown runs here.
        cocos2d::Renderer::contextWillEnd(_context);
        // A context that is still current is only marked for deletion by eglDestroyContext, so it
        // is unbound first. This affects the calling thread alone; another thread has to release
        // its own binding.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_context != EGL_NO_CONTEXT) {
            eglDestroyContext(_display, _context);
            _context = EGL_NO_CONTEXT;
        }
        eglTerminate(_display);
        _display = EGL_NO_DISPLAY;
    }
}

// The context and all surfaces are lost with the old display. Callers destroy their surfaces
// before this and create new ones afterwards, as OpenGLESPage::recoverLostDevice does.
void OpenGLES::reset() {
    cleanup();
    initialize(_nativeDisplay, _headless);
}

// Null means the handle is a plain EGL surface, to be passed to EGL unchanged.
OpenGLES::Presented* OpenGLES::presented(EGLSurface surface) const {
    auto it = _presented.find(surface);
    return it == _presented.end() ? nullptr : it->second.get();
}

// Returning EGL_NO_SURFACE is not an error here: createSurface then falls back to a window
// surface.
EGLSurface OpenGLES::createPresentedSurface(Platform::SwapChainPanel* panel) {
    EGLint surfaceType = 0;
    // The config was chosen for windows, without asking for pbuffer support, so that support has
    // to be checked before relying on it.
    eglGetConfigAttrib(_display, _config, EGL_SURFACE_TYPE, &surfaceType);
    if (!(surfaceType & EGL_PBUFFER_BIT)) return EGL_NO_SURFACE;
    const int width = panel->width(), height = panel->height();
    auto presenter = SoftwarePresenter::create(static_cast<uint32_t>(panel->nativeWindow()), width, height);
    if (!presenter) return EGL_NO_SURFACE;
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface pbuffer = eglCreatePbufferSurface(_display, _config, attributes);
    if (pbuffer == EGL_NO_SURFACE) return EGL_NO_SURFACE;
    auto entry = std::make_unique<Presented>(Presented{panel, pbuffer, std::move(presenter)});
    // The handle given out is the entry's own address: it stays the same when the pbuffer is
    // replaced at a new size, and no EGL surface can have it.
    EGLSurface handle = static_cast<EGLSurface>(entry.get());
    _presented.emplace(handle, std::move(entry));
    return handle;
}

EGLSurface OpenGLES::createSurface(Platform::SwapChainPanel* panel) {
    if (!panel) throw Platform::Exception(Platform::E_INVALIDARG, "SwapChainPanel parameter is invalid");
    EGLSurface surface = EGL_NO_SURFACE;
    // All three conditions are needed: a real window, the X11 display, and a software driver.
    if (!panel->isHeadless() && _displayKind == 0 && _softwareDriver) {
        surface = createPresentedSurface(panel);
        if (surface != EGL_NO_SURFACE) return surface;
    }
    if (panel->isHeadless() || _displayKind == 2) {
        const EGLint attributes[] = {EGL_WIDTH, panel->width(), EGL_HEIGHT, panel->height(), EGL_NONE};
        surface = eglCreatePbufferSurface(_display, _config, attributes);
    } else {
        surface = eglCreateWindowSurface(_display, _config, static_cast<EGLNativeWindowType>(panel->nativeWindow()),
                                         nullptr);
        EGLint surfaceType = 0;
        eglGetConfigAttrib(_display, _config, EGL_SURFACE_TYPE, &surfaceType);
        // EGL rejects preserved swaps on a config without this bit, and the plain window list does
        // not ask for it.
        if (surface != EGL_NO_SURFACE && (surfaceType & EGL_SWAP_BEHAVIOR_PRESERVED_BIT))
            eglSurfaceAttrib(_display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
    }
    if (surface == EGL_NO_SURFACE) fail(Platform::E_FAIL, "Failed to create EGL surface");
    return surface;
}

void OpenGLES::destroySurface(EGLSurface surface) {
    if (Presented* p = presented(surface)) {
        if (_display != EGL_NO_DISPLAY) {
            // EGL keeps a current surface alive until it is unbound, so the pbuffer is released
            // from this thread before being destroyed.
            if (eglGetCurrentSurface(EGL_DRAW) == p->pbuffer)
                eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroySurface(_display, p->pbuffer);
        }
        // Frees the entry that p points to, so p must not be used after this.
        _presented.erase(surface);
        return;
    }
    if (_display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE) eglDestroySurface(_display, surface);
}

// Binds the one context to the calling thread. EGL lets a context be current on only one thread at
// a time, so this throws while another thread still holds it.
void OpenGLES::makeCurrent(EGLSurface surface) {
    if (Presented* p = presented(surface)) surface = p->pbuffer;
    if (eglMakeCurrent(_display, surface, surface, _context) != EGL_TRUE)
        fail(Platform::E_FAIL, "Failed to make EGLSurface current");
}

EGLBoolean OpenGLES::swapBuffers(EGLSurface surface, const std::vector<QvApp::SurfaceBox>* changed) {
    // The presenter path never reaches eglSwapBuffers. A failed present comes back as EGL_FALSE,
    // which the render loop handles like a failed swap.
    if (Presented* p = presented(surface)) return p->presenter->present(changed) ? EGL_TRUE : EGL_FALSE;
    const EGLBoolean swapped = eglSwapBuffers(_display, surface);
    // A pbuffer swap does nothing, not even flush: the driver would keep every frame's commands and
    // vertex data queued, and memory would grow with each frame. Finish the frame here instead.
    if (_headless || _displayKind == 2) glFinish();
    return swapped;
}

// More than a query: for a presented window this is where a resize takes effect. It must run on
// the thread that has the context current, between frames, since it may replace the surface being
// drawn on.
void OpenGLES::getSurfaceDimensions(EGLSurface surface, int* width, int* height) {
    if (Presented* p = presented(surface)) {
        // The pbuffer follows the window: a new one at the panel's new size replaces it (the
        // engine then draws a whole frame on a new surface).
        const int w = p->panel->width(), h = p->panel->height();
        // Stops a failing size from being retried and logged every frame. If 800 x 600 cannot grow
        // to 9000 x 9000, that size is remembered and 800 x 600 stays; a later 1024 x 768 differs
        // from it and is tried.
        const bool refused = w == p->refusedWidth && h == p->refusedHeight;
        if (w > 0 && h > 0 && !refused && (w != p->presenter->width() || h != p->presenter->height())) {
            const EGLint attributes[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
            EGLSurface resized = eglCreatePbufferSurface(_display, _config, attributes);
            // The old pbuffer is kept until both the new one and the presenter's resize have
            // succeeded, so a failure leaves a working pair. The presenter is not touched when the
            // pbuffer could not be made.
            if (resized != EGL_NO_SURFACE && p->presenter->resize(w, h)) {
                // Rebinding comes before the destroy so that the context moves straight to the new
                // pbuffer and drawing can go on.
                if (eglGetCurrentSurface(EGL_DRAW) == p->pbuffer) eglMakeCurrent(_display, resized, resized, _context);
                eglDestroySurface(_display, p->pbuffer);
                p->pbuffer = resized;
            } else {
                cocos2d::log("OpenGLES: no surface of %d x %d for the window; it keeps %d x %d", w, h,
                             p->presenter->width(), p->presenter->height());
                if (resized != EGL_NO_SURFACE) eglDestroySurface(_display, resized);
                p->refusedWidth = w;
                p->refusedHeight = h;
            }
        }
        surface = p->pbuffer;
    }
    // If a query fails, the size is reported as 0. Either output pointer may be null.
    EGLint w = 0, h = 0;
    eglQuerySurface(_display, surface, EGL_WIDTH, &w);
    eglQuerySurface(_display, surface, EGL_HEIGHT, &h);
    if (width) *width = w;
    if (height) *height = h;
}
