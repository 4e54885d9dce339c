#pragma once

#include <EGL/egl.h>

namespace cocos2d {
class GLView;
namespace egl {

// Shared EGL plumbing of the GL views.
//
// Every context made on one display shares objects (textures, programs, buffers) with the first one
// made there, which is kept for the life of the process: a test or tool can replace its view and
// keep the textures and programs it already has.

// Mesa's surfaceless platform (no display server), initialised once; falls back to the default
// display. EGL_NO_DISPLAY (and a log line) when neither works.
EGLDisplay surfacelessDisplay();

// Initialises `display` (once per display, idempotent).
bool initializeDisplay(EGLDisplay display);

// RGBA 8-8-8-8, depth at least 8 (Mesa offers 24), stencil 8, GLES 2, supporting `surfaceType`.
bool chooseConfig(EGLDisplay display, EGLint surfaceType, EGLConfig* config);

// A GLES 2 context on `display` sharing objects with the display's first context.
EGLContext createContext(EGLDisplay display, EGLConfig config);
// Destroys `context` unless it is the display's shared root (which must outlive the process's views).
void destroyContext(EGLDisplay display, EGLContext context);

// Makes the view's surface and context current (when they are not already) and applies the view's
// viewport, or the whole frame while the view has none. False (and a log line naming `who`) when
// EGL refuses.
bool makeViewCurrent(EGLDisplay display, EGLSurface surface, EGLContext context, const GLView& view,
                     const char* who);

// Human-readable name of an EGL error code.
const char* errorString(EGLint error);

// Whether the space-separated extension list `list` (EGL's or GL's; may be null) names `name`.
bool hasExtension(const char* list, const char* name);

}  // namespace egl
}  // namespace cocos2d
