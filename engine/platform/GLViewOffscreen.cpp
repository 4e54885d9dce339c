/*
 * Renders into an EGL pbuffer, so frames can be drawn and read back without a window. Creation
 * takes a surfaceless display, then config, context and surface, and ends with the context
 * current; a failed step leaves the clean-up to the destructor. swapBuffers() serves captures
 * first and then waits for GL to finish.
 */
#include "platform/GLViewOffscreen.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <new>

#include "base/Log.h"
#include "base/Utils.h"
#include "platform/EGLSupport.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace cocos2d {

GLViewOffscreen* GLViewOffscreen::create(const std::string& viewName, const Size& size) {
    auto* view = new (std::nothrow) GLViewOffscreen();
    if (view && view->initWithSize(viewName, size)) {
        view->autorelease();
        return view;
    }
    // Runs the destructor, which releases whatever the failed init had already made.
    delete view;
    return nullptr;
}

bool GLViewOffscreen::initWithSize(const std::string& viewName, const Size& size) {
    _viewName = viewName;
    const auto width = static_cast<EGLint>(std::lround(size.width));
    const auto height = static_cast<EGLint>(std::lround(size.height));
    // Checked after rounding, so a width of 0.4 counts as 0 and is refused.
    if (width <= 0 || height <= 0) {
        log("GLViewOffscreen::create: invalid size %dx%d", width, height);
        return false;
    }
    _display = egl::surfacelessDisplay();
    if (_display == EGL_NO_DISPLAY) return false;
    if (!egl::chooseConfig(_display, EGL_PBUFFER_BIT, &_config)) return false;
    _context = egl::createContext(_display, _config);
    if (_context == EGL_NO_CONTEXT) return false;
    // Attribute and value pairs; EGL reads on until it meets EGL_NONE.
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    _surface = eglCreatePbufferSurface(_display, _config, surfaceAttribs);
    if (_surface == EGL_NO_SURFACE) {
        log("GLViewOffscreen::create: eglCreatePbufferSurface %dx%d failed (%s)", width, height,
            egl::errorString(eglGetError()));
        return false;
    }
    // Set before makeCurrent(), which applies the viewport for this size.
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    return makeCurrent();
}

GLViewOffscreen::~GLViewOffscreen() {
    // Without a display, init stopped before any EGL object existed.
    if (_display == EGL_NO_DISPLAY) return;
    const bool current = _context != EGL_NO_CONTEXT && eglGetCurrentContext() == _context;
    if (current) {
        // Told while the context is still current; the state cache is dropped only after the
        // detach.
        Renderer::contextWillEnd(_context);
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        GL::invalidateStateCache();
    }
    if (_surface != EGL_NO_SURFACE) eglDestroySurface(_display, _surface);
    egl::destroyContext(_display, _context);
}

bool GLViewOffscreen::makeCurrent() { return egl::makeViewCurrent(_display, _surface, _context, *this, "GLViewOffscreen"); }

bool GLViewOffscreen::isOpenGLReady() { return _context != EGL_NO_CONTEXT && _surface != EGL_NO_SURFACE; }

void GLViewOffscreen::swapBuffers() {
    if (!isOpenGLReady()) return;
    utils::processPendingCaptures();
    eglSwapBuffers(_display, _surface);
    // A pbuffer swap does nothing, not even flush: the driver would keep every frame's commands and
    // vertex data queued, and memory would grow with each frame. Finish the frame here instead.
    glFinish();
}

}  // namespace cocos2d
