#pragma once

#include <EGL/egl.h>

#include <cstdint>
#include <string>

#include "math/Rect.h"
#include "platform/GLView.h"

struct SDL_Window;
union SDL_Event;

namespace cocos2d {

// The window view: an SDL2 window with an EGL window surface on its X11 window and a GLES 2 context
// (RGBA8, depth, stencil 8). pollEvents() turns SDL input into the view's input queue: mouse buttons
// and motion as mouse pointer events, touch fingers as touch pointer events, the wheel as wheel
// events, keys as key events (Escape and the AC Back key are the back key); closing the window or
// quitting makes windowShouldClose() answer true. Render thread only (SDL's event loop included).
class GLViewImpl : public GLView {
public:
    // rect.origin is the window position (0, 0 = centred), rect.size its size in pixels.
    // Null (and a log line) when SDL has no video device or EGL cannot make the surface.
    static GLViewImpl* createWithRect(const std::string& viewName, const Rect& rect);
    static GLViewImpl* create(const std::string& viewName);

    bool isOpenGLReady() override;
    // Finishes the frame (pending screen captures read it first) and presents it.
    void swapBuffers() override;
    void end() override;
    void pollEvents() override;
    void setCursorVisible(bool visible) override;

    bool makeCurrent();

    // The engine's key for an SDL key code (Escape and the AC Back key are the back key);
    // KEY_NONE for keys the engine has no name for.
    static EventKeyboard::KeyCode keyCodeFromSdl(int32_t key);
    // Handles one SDL event (pollEvents calls it; a host with its own SDL loop may call it directly).
    void handleEvent(const SDL_Event& event);

    SDL_Window* getWindow() const { return _window; }
    const std::string& getViewName() const { return _viewName; }

protected:
    GLViewImpl() = default;
    ~GLViewImpl() override;

    bool initWithRect(const std::string& viewName, const Rect& rect);

private:
    void destroySurface();

    std::string _viewName;
    SDL_Window* _window = nullptr;
    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLConfig _config = nullptr;
    EGLContext _context = EGL_NO_CONTEXT;
    EGLSurface _surface = EGL_NO_SURFACE;
    bool _sdlVideoStarted = false;
};

}  // namespace cocos2d
