/*
 * Opens an SDL2 window, puts an EGL surface and context on its X11 window, and feeds SDL input
 * into the base view's queue. Setup runs in a fixed order (SDL video, window, EGL display, config,
 * context, surface, frame size), because each step needs the handles of the one before; a failed
 * step stops it and the destructor undoes what was already made. After that, pollEvents() passes
 * waiting events to handleEvent(), and swapBuffers() serves captures before it presents. The EGL
 * handles are the shared state: isOpenGLReady() judges by them and destroySurface() resets the
 * context and surface.
 */
#include "platform/GLViewImpl.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cmath>
#include <new>

#include "base/EventKeyboard.h"
#include "base/Log.h"
#include "base/Utils.h"
#include "platform/EGLSupport.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace cocos2d {

namespace {

using KeyCode = EventKeyboard::KeyCode;



// Gets an initialised EGL display for an X11 connection, or EGL_NO_DISPLAY. Naming the platform
// explicitly keeps EGL from having to guess what kind of pointer it was given.
EGLDisplay x11Display(void* nativeDisplay) {
    EGLDisplay display = EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_X11_KHR, nativeDisplay, nullptr);
    // Fallback for both cases: the extension entry point is missing, or it returned no display.
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(nativeDisplay));
    // A display that cannot be initialised is reported as none, so the caller has a single value
    // to test.
    if (display != EGL_NO_DISPLAY && !egl::initializeDisplay(display)) return EGL_NO_DISPLAY;
    return display;
}

}  // namespace

GLViewImpl* GLViewImpl::create(const std::string& viewName) { return createWithRect(viewName, Rect(0, 0, 960, 640)); }

GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect) {
    // The nothrow form gives null when memory runs out, which the test below turns into a null
    // result.
    auto* view = new (std::nothrow) GLViewImpl();
    if (view && view->initWithRect(viewName, rect)) {
        view->autorelease();
        return view;
    }
    // Also the clean-up for a half-finished init: the destructor releases whatever initWithRect()
    // had stored in the members. Deleting null does nothing.
    delete view;
    return nullptr;
}

// Stores each handle in its member as soon as it exists and simply returns false on failure;
// createWithRect() then deletes the view, and the destructor does the releasing.
bool GLViewImpl::initWithRect(const std::string& viewName, const Rect& rect) {
    _viewName = viewName;
    // Rounded before the check, so 959.6 becomes 960 while 0.4 becomes 0 and is refused.
    const int width = static_cast<int>(std::lround(rect.size.width));
    const int height = static_cast<int>(std::lround(rect.size.height));
    if (width <= 0 || height <= 0) {
        log("GLViewImpl::createWithRect: invalid size %dx%d", width, height);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("GLViewImpl::createWithRect: SDL video unavailable: %s", SDL_GetError());
        return false;
    }
    // Set only after SDL started, so the destructor's SDL_QuitSubSystem matches a successful
    // start. SDL counts these calls per subsystem, and an unmatched quit could stop video for
    // another user.
    _sdlVideoStarted = true;
    // Each axis is tested by itself: an origin of (0, 100) is centred horizontally and placed at y
    // = 100.
    const int x = rect.origin.x == 0.0f ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : static_cast<int>(rect.origin.x);
    const int y = rect.origin.y == 0.0f ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : static_cast<int>(rect.origin.y);
    // No SDL_WINDOW_OPENGL flag: the context and surface are made through EGL below, not by SDL.
    _window = SDL_CreateWindow(viewName.c_str(), x, y, width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!_window) {
        log("GLViewImpl::createWithRect: SDL_CreateWindow failed: %s", SDL_GetError());
        return false;
    }
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version to learn the layout of the struct, so it has to be
    // filled in before the call.
    SDL_VERSION(&info.version);
    // The subsystem must be checked before info.info.x11 is read, since info.info is a union and
    // those fields hold meaning only for X11.
    if (!SDL_GetWindowWMInfo(_window, &info) || info.subsystem != SDL_SYSWM_X11) {
        log("GLViewImpl::createWithRect: the window is not an X11 window");
        return false;
    }
    _display = x11Display(info.info.x11.display);
    if (_display == EGL_NO_DISPLAY) {
        log("GLViewImpl::createWithRect: no EGL display for the X11 connection");
        return false;
    }
    // The config is chosen for window surfaces, and the same one serves both context and surface
    // so that the two are compatible.
    if (!egl::chooseConfig(_display, EGL_WINDOW_BIT, &_config)) return false;
    _context = egl::createContext(_display, _config);
    if (_context == EGL_NO_CONTEXT) return false;
    _surface =
        eglCreateWindowSurface(_display, _config, static_cast<EGLNativeWindowType>(info.info.x11.window), nullptr);
    if (_surface == EGL_NO_SURFACE) {
        log("GLViewImpl::createWithRect: eglCreateWindowSurface failed (%s)", egl::errorString(eglGetError()));
        return false;
    }
    // Comes before makeCurrent(), which applies the viewport and so needs the frame size to be
    // known.
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    return makeCurrent();
}

// Releases in reverse order of creation: the EGL surface sits on the X11 window, so it goes before
// the window, and the window goes before SDL video. The tests let this run after an init that
// stopped at any step.
GLViewImpl::~GLViewImpl() {
    destroySurface();
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Detaches and destroys the EGL surface and context. The display handle stays set; without one
// nothing can have been created, hence the early return.
void GLViewImpl::destroySurface() {
    if (_display == EGL_NO_DISPLAY) return;
    // Detaching concerns only the calling thread, and only if this view's context is the one
    // current there; another view's context is left in place.
    if (_context != EGL_NO_CONTEXT && eglGetCurrentContext() == _context) {
        // Has to run while the context is still current, before the next line detaches it.
        Renderer::contextWillEnd(_context);
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        // The cached GL state described the context just detached and would mislead whichever
        // context becomes current next.
        GL::invalidateStateCache();
    }
    if (_surface != EGL_NO_SURFACE) eglDestroySurface(_display, _surface);
    egl::destroyContext(_display, _context);
    // With these reset, isOpenGLReady() answers false and swapBuffers() does nothing.
    _surface = EGL_NO_SURFACE;
    _context = EGL_NO_CONTEXT;
}

bool GLViewImpl::makeCurrent() { return egl::makeViewCurrent(_display, _surface, _context, *this, "GLViewImpl"); }

bool GLViewImpl::isOpenGLReady() { return _context != EGL_NO_CONTEXT && _surface != EGL_NO_SURFACE; }

void GLViewImpl::swapBuffers() {
    if (!isOpenGLReady()) return;
    // Captures must read the frame before the swap, because EGL leaves the back buffer's contents
    // undefined after it.
    utils::processPendingCaptures();
    eglSwapBuffers(_display, _surface);
}

void GLViewImpl::end() {
    GLView::end();
    // The window is only hidden here; it and the EGL objects live until the destructor.
    if (_window) SDL_HideWindow(_window);
}

void GLViewImpl::setCursorVisible(bool visible) {
    GLView::setCursorVisible(visible);
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void GLViewImpl::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

// Translates one SDL event into a base-view call or a flag. Event kinds without a case are
// ignored.
void GLViewImpl::handleEvent(const SDL_Event& event) {
    const Size& frame = getFrameSize();
    switch (event.type) {
        case SDL_QUIT:
            _shouldClose = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                // Closing only raises the flag; nothing is torn down while events are still being
                // handled.
                _shouldClose = true;
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && event.window.data1 > 0 &&
                       event.window.data2 > 0) {
                setFrameSize(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2));
                makeCurrent();  // applies the new viewport
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Once focus is gone the matching release may never reach this window, so open
                // touches are ended here instead of staying pressed.
                cancelAllTouches();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch input also arrives as synthetic mouse events; the finger events carry it.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // The mouse uses the fixed pointer id 0, and its coordinates are already window
            // positions, unlike those of fingers.
            queuePointerEvent(event.type == SDL_MOUSEBUTTONDOWN ? MOUSE_PRESSED : MOUSE_RELEASED, 0,
                              static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            queuePointerEvent(MOUSE_MOVED, 0, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // For the wheel, x and y carry the scroll amounts, not a position.
            queuePointerEvent(MOUSE_WHEEL, 0, static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int type = event.type == SDL_FINGERDOWN ? POINTER_PRESSED
                             : event.type == SDL_FINGERUP ? POINTER_RELEASED
                                                          : POINTER_MOVED;
            // SDL gives finger positions as fractions of the window, so they are scaled to the
            // frame: x = 0.5 on a 960 wide frame becomes 480. The finger id keeps simultaneous
            // touches apart.
            queuePointerEvent(type, static_cast<intptr_t>(event.tfinger.fingerId), event.tfinger.x * frame.width,
                              event.tfinger.y * frame.height);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key gives one KEY_DOWN and, on release, one
            // KEY_UP.
            if (event.key.repeat) break;
            const KeyCode key = keyCodeFromSdl(event.key.keysym.sym);
            if (key == KeyCode::KEY_NONE) break;
            queueKeyEvent(event.type == SDL_KEYDOWN ? KEY_DOWN : KEY_UP, key);
            break;
        }
        default:
            break;
    }
}

// Maps letters, digits and F1 to F12 by offset and the rest through a table. SDL key codes follow
// the keyboard layout and ignore Shift, so Shift+A still arrives as SDLK_a.
EventKeyboard::KeyCode GLViewImpl::keyCodeFromSdl(int32_t key) {
    using KeyCode = EventKeyboard::KeyCode;
    // Relies on KEY_A to KEY_Z being consecutive, as SDL's letters are: SDLK_c is 2 past SDLK_a
    // and gives KEY_A + 2. Reordering the enum would break this, and likewise the two ranges
    // below.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (key - SDLK_0));
    }
    // Stops at F12 because SDL's codes for F13 and up do not follow on from it; those keys end as
    // KEY_NONE.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::KEY_ESCAPE;  // the back key
        case SDLK_AC_BACK:
            return KeyCode::KEY_BACK;
        case SDLK_BACKSPACE:
            return KeyCode::KEY_BACKSPACE;
        case SDLK_TAB:
            return KeyCode::KEY_TAB;
        case SDLK_RETURN:
            return KeyCode::KEY_ENTER;
        // Kept apart from the main Enter key, so code that accepts either has to test both.
        case SDLK_KP_ENTER:
            return KeyCode::KEY_KP_ENTER;
        case SDLK_SPACE:
            return KeyCode::KEY_SPACE;
        case SDLK_LSHIFT:
            return KeyCode::KEY_LEFT_SHIFT;
        case SDLK_RSHIFT:
            return KeyCode::KEY_RIGHT_SHIFT;
        case SDLK_LCTRL:
            return KeyCode::KEY_LEFT_CTRL;
        case SDLK_RCTRL:
            return KeyCode::KEY_RIGHT_CTRL;
        case SDLK_LALT:
            return KeyCode::KEY_LEFT_ALT;
        case SDLK_RALT:
            return KeyCode::KEY_RIGHT_ALT;
        case SDLK_MENU:
            return KeyCode::KEY_MENU;
        case SDLK_INSERT:
            return KeyCode::KEY_INSERT;
        case SDLK_DELETE:
            return KeyCode::KEY_DELETE;
        case SDLK_HOME:
            return KeyCode::KEY_HOME;
        case SDLK_END:
            return KeyCode::KEY_END;
        case SDLK_PAGEUP:
            return KeyCode::KEY_PG_UP;
        case SDLK_PAGEDOWN:
            return KeyCode::KEY_PG_DOWN;
        case SDLK_LEFT:
            return KeyCode::KEY_LEFT_ARROW;
        case SDLK_RIGHT:
            return KeyCode::KEY_RIGHT_ARROW;
        case SDLK_UP:
            return KeyCode::KEY_UP_ARROW;
        case SDLK_DOWN:
            return KeyCode::KEY_DOWN_ARROW;
        case SDLK_CAPSLOCK:
            return KeyCode::KEY_CAPS_LOCK;
        case SDLK_NUMLOCKCLEAR:
            return KeyCode::KEY_NUM_LOCK;
        case SDLK_PAUSE:
            return KeyCode::KEY_PAUSE;
        case SDLK_PRINTSCREEN:
            return KeyCode::KEY_PRINT;
        case SDLK_SCROLLLOCK:
            return KeyCode::KEY_SCROLL_LOCK;
        case SDLK_MINUS:
            return KeyCode::KEY_MINUS;
        case SDLK_EQUALS:
            return KeyCode::KEY_EQUAL;
        case SDLK_COMMA:
            return KeyCode::KEY_COMMA;
        case SDLK_PERIOD:
            return KeyCode::KEY_PERIOD;
        case SDLK_SLASH:
            return KeyCode::KEY_SLASH;
        case SDLK_SEMICOLON:
            return KeyCode::KEY_SEMICOLON;
        case SDLK_QUOTE:
            return KeyCode::KEY_APOSTROPHE;
        case SDLK_LEFTBRACKET:
            return KeyCode::KEY_LEFT_BRACKET;
        case SDLK_RIGHTBRACKET:
            return KeyCode::KEY_RIGHT_BRACKET;
        case SDLK_BACKSLASH:
            return KeyCode::KEY_BACK_SLASH;
        case SDLK_BACKQUOTE:
            return KeyCode::KEY_GRAVE;
        case SDLK_KP_PLUS:
            return KeyCode::KEY_KP_PLUS;
        case SDLK_KP_MINUS:
            return KeyCode::KEY_KP_MINUS;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KEY_KP_MULTIPLY;
        case SDLK_KP_DIVIDE:
            return KeyCode::KEY_KP_DIVIDE;
        // Includes the keypad digits, whose SDL codes lie outside the 0 to 9 range above.
        // handleEvent() drops keys that end here.
        default:
            return KeyCode::KEY_NONE;
    }
}

}  // namespace cocos2d
