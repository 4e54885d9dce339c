/*
 * Runs the page across three threads: the UI thread handles window events, recovery and exit, a
 * render worker owns the GL context and draws frames, and an input worker pumps pointer events
 * into the renderer's queue. The render worker shows a splash, creates the renderer, then loops
 * through draw, swap and wait, sleeping on _sleepCondition while the page is hidden or the device
 * is lost. Work that must not run on the render worker is posted to the window's dispatcher.
 * _renderSurfaceMutex keeps swaps apart from surface teardown, and _sleepMutex guards the
 * wake-ups. The render surface has to exist before the render worker starts.
 */
#include "OpenGLESPage.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <exception>

#include "OpenGLES.h"
#include "base/Log.h"
#include "platform/Image.h"
#include "AppResources.h"

namespace CocosAppWinRT {

using Platform::AsyncStatus;
using Platform::CoreDispatcherPriority;

// For example, "FF8000" gives red 255, green 128, blue 0 and alpha 255. A leading "#" makes seven
// characters, so such a value is dropped without a log line.
std::optional<cocos2d::Color4B> parseSplashColor(const std::string& value) {
    if (value.size() != 6) return std::nullopt;
    for (char c : value) {
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            cocos2d::log("OpenGLESPage: SplashColor \"%s\" is not six hexadecimal digits; keeping the default",
                         value.c_str());
            return std::nullopt;
        }
    }
    // std::stoi cannot throw here, since the loop above has proved that every pair is two
    // hexadecimal digits.
    auto pair = [&](size_t at) { return static_cast<uint8_t>(std::stoi(value.substr(at, 2), nullptr, 16)); };
    return cocos2d::Color4B(pair(0), pair(2), pair(4), 255);
}

// The page keeps plain pointers to openGLES and window, so both must outlive it. Pointer input
// starts at once, while rendering waits for onPageLoaded; queuePointer discards whatever arrives
// before the renderer exists.
OpenGLESPage::OpenGLESPage(OpenGLES* openGLES, Platform::CoreWindow* window, const Platform::AppResources& resources,
                           QvApp::RendererFactory rendererFactory)
    : _openGLES(openGLES), _window(window), _rendererFactory(std::move(rendererFactory)) {
    if (auto color = resources.lookup("SplashColor"))
        _splash.background = parseSplashColor(*color);
    else
        cocos2d::log("OpenGLESPage: the application resource SplashColor is missing; keeping the default");

    _window->VisibilityChanged = [this](bool visible) { onVisibilityChanged(visible); };
    _window->KeyDown = [this](const Platform::KeyEventArgs& a) { onKeyDown(a); };
    _window->KeyUp = [this](const Platform::KeyEventArgs& a) { onKeyUp(a); };
    _window->CharacterReceived = [](uint32_t) {};
    _orientation = kLandscape;
    startInputWorker();
}

// The order matters: the render worker is joined before its surface is destroyed, and the input
// worker is joined last, since its callbacks use this object until processEvents returns.
OpenGLESPage::~OpenGLESPage() {
    stopRenderWorker();
    destroyRenderSurface();
    if (_inputSource) _inputSource->dispatcher().stopProcessEvents();
    if (_inputWorker) _inputWorker->wait();
}

// Does nothing when a surface already exists, so repeated calls do not leak one.
void OpenGLESPage::createRenderSurface() {
    if (_openGLES && _renderSurface == EGL_NO_SURFACE) _renderSurface = _openGLES->createSurface(&_window->panel());
}

void OpenGLESPage::destroyRenderSurface() {
    // Once the display has been cleaned up its surfaces are gone with it, so the handle is only
    // forgotten, not destroyed.
    if (_openGLES && _openGLES->display() != EGL_NO_DISPLAY && _renderSurface != EGL_NO_SURFACE) {
        _openGLES->destroySurface(_renderSurface);
    }
    _renderSurface = EGL_NO_SURFACE;
}

// The surface comes first because the worker binds it immediately and setVisible refuses to show a
// page without one.
void OpenGLESPage::onPageLoaded() {
    createRenderSurface();
    startRenderWorker();
    setVisible(true);
}

// Hiding needs no notification: the loop sees the flag at its next pass and goes to sleep by
// itself. Showing has to wake it.
void OpenGLESPage::setVisible(bool visible) {
    if (!visible || _renderSurface == EGL_NO_SURFACE) {
        _visible = false;
        return;
    }
    if (!_visible) {
        // Holding the mutex keeps the change from falling between the worker's test of _visible
        // and the start of its wait, where the notification would be missed.
        std::lock_guard<std::mutex> lock(_sleepMutex);
        _visible = true;
        _sleepCondition.notify_one();
    }
}

// _redrawAll is set before _visible, so a worker woken by this event already finds the request for
// a whole frame.
void OpenGLESPage::onVisibilityChanged(bool visible) {
    // Shown or exposed again: what the window showed may be gone.
    if (visible) _redrawAll = true;
    if (visible && _renderSurface != EGL_NO_SURFACE)
        setVisible(true);
    else
        _visible = false;
}

void OpenGLESPage::startRenderWorker() {
    // A second start while the worker runs is ignored. A worker that has ended, for instance after
    // an exception, is replaced by a new one.
    if (_renderWorker && _renderWorker->status() == AsyncStatus::Started) return;
    if (_renderWorker) _renderWorker->wait();  // an ended worker leaves nothing running behind
    _dpi = 96.0f;
    // renderLoop catches standard exceptions itself, so renderLoopExit still runs after them, as
    // it does after an early return.
    _renderWorker = Platform::ThreadPool::runAsync([this](Platform::AsyncAction& action) {
        renderLoop(action);
        renderLoopExit();
    },
                                                   Platform::WorkItemPriority::High,
                                                   Platform::WorkItemOptions::TimeSliced);
}

// Cancels first, then wakes the worker, so that its wait conditions see the new status. Returns
// only when the worker has ended.
void OpenGLESPage::stopRenderWorker() {
    if (!_renderWorker) return;
    _renderWorker->cancel();
    {
        std::lock_guard<std::mutex> lock(_sleepMutex);
        _sleepCondition.notify_one();
    }
    // The wait is outside the lock above: the sleeping worker must take _sleepMutex again to leave
    // its wait, so joining while holding it would deadlock.
    _renderWorker->wait();
    _renderWorker.reset();
}

void OpenGLESPage::startInputWorker() {
    // An earlier worker is stopped and joined first, so no pointer event is ever queued twice.
    if (_inputSource) _inputSource->dispatcher().stopProcessEvents();
    if (_inputWorker) _inputWorker->wait();

    _inputSource = _window->panel().createCoreIndependentInputSource();
    _inputSource->PointerPressed = [this](const Platform::PointerEventArgs& a) { onPointerPressed(a); };
    _inputSource->PointerMoved = [this](const Platform::PointerEventArgs& a) { onPointerMoved(a); };
    _inputSource->PointerReleased = [this](const Platform::PointerEventArgs& a) { onPointerReleased(a); };
    _inputSource->PointerWheelChanged = [this](const Platform::PointerEventArgs& a) { onPointerWheelChanged(a); };
    // The cursor state is applied only when a source is created, which is why renderLoop asks for
    // a restart of this worker when the state changes.
    if (auto renderer = this->renderer(); renderer && renderer->hasGLView() && !renderer->isCursorVisible())
        _inputSource->setPointerCursorVisible(false);
    // The worker holds its own reference, so the source stays alive for as long as processEvents
    // runs, whatever happens to the member.
    auto source = _inputSource;
    _inputWorker = Platform::ThreadPool::runAsync(
        [source](Platform::AsyncAction&) {
            source->dispatcher().processEvents(Platform::CoreProcessEventsOption::ProcessUntilQuit);
        },
        Platform::WorkItemPriority::High, Platform::WorkItemOptions::TimeSliced);
}

// Each handler passes two event numbers, one for touch and one for the mouse; any device other
// than Mouse counts as touch. A press is 0 by touch and 3 by mouse. The wheel passes -1 for touch,
// so a wheel event from a non-mouse device is dropped.
void OpenGLESPage::queuePointer(int touchType, int mouseType, const Platform::PointerEventArgs& args) {
    // The local shared_ptr keeps the renderer alive for the length of the call, even if the member
    // changes on another thread.
    auto renderer = this->renderer();
    if (!renderer) return;  // input before the engine exists is dropped
    const bool mouse = args.device == Platform::PointerDeviceType::Mouse;
    const int type = mouse ? mouseType : touchType;
    if (type < 0) return;
    renderer->queuePointerEvent(type, args);
}

void OpenGLESPage::onPointerPressed(const Platform::PointerEventArgs& a) { queuePointer(0, 3, a); }
void OpenGLESPage::onPointerMoved(const Platform::PointerEventArgs& a) { queuePointer(1, 4, a); }
void OpenGLESPage::onPointerReleased(const Platform::PointerEventArgs& a) { queuePointer(2, 5, a); }
void OpenGLESPage::onPointerWheelChanged(const Platform::PointerEventArgs& a) { queuePointer(-1, 6, a); }

// Key events use their own numbering, 0 for down and 1 for up, and are dropped while there is no
// renderer.
void OpenGLESPage::onKeyDown(const Platform::KeyEventArgs& args) {
    if (auto renderer = this->renderer()) renderer->queueKeyEvent(0, args);
}

void OpenGLESPage::onKeyUp(const Platform::KeyEventArgs& args) {
    if (auto renderer = this->renderer()) renderer->queueKeyEvent(1, args);
}

namespace {

// Returns 0 on a compile error. The caller then leaves that shader out, the link fails, and only
// the splash background is seen.
GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Draws a picture (premultiplied RGBA or RGB rows, top first) centred on the surface at the given
// size in pixels, with plain GLES: the engine does not exist yet when the splash shows.
void drawCentredPicture(const cocos2d::Image& image, float width, float height, int surfaceWidth, int surfaceHeight) {
    static const char* kVertex =
        "attribute vec2 a_position; attribute vec2 a_texCoord; varying vec2 v_texCoord;"
        "void main() { gl_Position = vec4(a_position, 0.0, 1.0); v_texCoord = a_texCoord; }";
    static const char* kFragment =
        "precision mediump float; varying vec2 v_texCoord; uniform sampler2D u_texture;"
        "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }";
    GLuint vs = compileShader(GL_VERTEX_SHADER, kVertex);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, kFragment);
    GLuint program = glCreateProgram();
    if (vs) glAttachShader(program, vs);
    if (fs) glAttachShader(program, fs);
    // Locations take effect at link time, so they are bound before glLinkProgram. The vertex
    // pointers below rely on them being 0 and 1.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE && surfaceWidth > 0 && surfaceHeight > 0) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // GLES 2 samples a texture whose sides are not powers of two as black unless it is clamped
        // to the edge and filtered without mipmaps, so these four settings are required, not
        // cosmetic.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Rows are tightly packed. An RGB row 5 pixels wide has 15 bytes, while the default
        // alignment of 4 would make GL step 16 and skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLenum format = image.hasAlpha() ? GL_RGBA : GL_RGB;
        glTexImage2D(GL_TEXTURE_2D, 0, format, image.getWidth(), image.getHeight(), 0, format, GL_UNSIGNED_BYTE,
                     image.getData());
        // Clip space runs from -1 to 1, so the ratio is also the half-width of the quad: a 620
        // pixel picture on a 1240 pixel surface gives 0.5, spanning -0.5 to 0.5, or 620 pixels.
        // Each axis is capped at 1 separately.
        const float w = std::min(width, static_cast<float>(surfaceWidth)) / surfaceWidth;
        const float h = std::min(height, static_cast<float>(surfaceHeight)) / surfaceHeight;
        // Each vertex is x, y, u, v. The bottom corners take v = 1 because the picture's first row
        // is its top.
        const GLfloat quad[] = {-w, -h, 0, 1, w, -h, 1, 1, -w, h, 0, 0, w, h, 1, 0};
        glViewport(0, 0, surfaceWidth, surfaceHeight);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
        glEnable(GL_BLEND);
        // The colours are already multiplied by alpha, so the source factor is GL_ONE; using
        // GL_SRC_ALPHA would darken the translucent edges.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // With no buffer bound, the pointers below are read as addresses in client memory, so quad
        // must stay in scope until glDrawArrays has run.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad + 2);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The arrays point at quad, which is gone after this function, so they must not stay
        // enabled for later draws in this context.
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
        glUseProgram(0);
        glDeleteTextures(1, &texture);
    }
    glDeleteProgram(program);
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

}  // namespace

// Falls back to white when no valid colour was configured. If the image cannot be loaded, the
// background alone is the splash.
void OpenGLESPage::drawSplash(int surfaceWidth, int surfaceHeight) {
    const cocos2d::Color4B c = _splash.background.value_or(cocos2d::Color4B(255, 255, 255, 255));
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    auto* image = new cocos2d::Image();
    if (image->initWithImageFile(_splash.image))
        drawCentredPicture(*image, _splash.imageWidth, _splash.imageHeight, surfaceWidth, surfaceHeight);
    // Image is reference counted and starts with one reference, so release frees it.
    image->release();
}

// Body of the render worker. It ends on cancellation, on an exit request from the application, or
// on an exception.
void OpenGLESPage::renderLoop(Platform::AsyncAction& action) {
    try {
        _openGLES->makeCurrent(_renderSurface);
        int width = 0, height = 0;
        _openGLES->getSurfaceDimensions(_renderSurface, &width, &height);
        // When the worker is restarted the renderer already exists, so the splash is skipped and
        // the same renderer carries on.
        if (!renderer()) {
            drawSplash(width, height);
            {
                std::lock_guard<std::mutex> lock(_renderSurfaceMutex);
                _openGLES->swapBuffers(_renderSurface);
            }
            // Published atomically because the UI and input threads read it through renderer().
            // The factory runs here, with the context current on this thread.
            std::atomic_store(&_renderer, _rendererFactory(width, height, _dpi, _orientation, &_window->dispatcher(),
                                                           &_window->panel()));
        }
        auto renderer = this->renderer();
        renderer->resume();
        auto nextFrame = std::chrono::steady_clock::now();
        std::vector<QvApp::SurfaceBox> changed;  // what each shown frame changed

        while (action.status() == AsyncStatus::Started) {
            if (!_visible) renderer->pause();
            if (!_visible) {
                // The flags are checked under the sleep mutex before each wait, so a wake-up given
                // just before the wait is never lost; a wake-up that finds nothing changed waits again.
                std::unique_lock<std::mutex> lock(_sleepMutex);
                _sleepCondition.wait(lock, [&] { return _visible || action.status() != AsyncStatus::Started; });
                if (action.status() != AsyncStatus::Started) return;
                lock.unlock();
                renderer->resume();
            }

            _openGLES->getSurfaceDimensions(_renderSurface, &width, &height);
            // Reading and clearing in one step means an exposure that arrives during draw stays
            // set and is served by the next frame.
            if (_redrawAll.exchange(false)) renderer->invalidateFrame();
            renderer->draw(width, height, _dpi, _orientation);

            if (renderer->hasGLView() && renderer->isCursorVisible() != _cursorVisible) {
                bool cursor = renderer->isCursorVisible();
                // Posted to the UI thread, as startInputWorker joins the old input worker and
                // would stall drawing here. _cursorVisible remembers the last state acted on, so
                // one change causes one restart.
                _window->dispatcher().runAsync(CoreDispatcherPriority::High, [this]() { startInputWorker(); });
                _cursorVisible = cursor;
            }

            if (renderer->appShouldExit()) {
                // The worker returns without swapping this last frame; surface and context
                // teardown happen on the UI thread.
                _window->dispatcher().runAsync(CoreDispatcherPriority::High, [this]() { exitApplication(); });
                return;
            }

            // A frame that drew nothing leaves the picture on screen as it is.
            EGLBoolean swapped = EGL_TRUE;
            if (renderer->frameDrawn()) {
                changed.clear();
                // A false result means the change is not described by rectangles, so null is
                // passed and the whole surface is shown.
                const bool partial = renderer->takeFrameChange(changed);
                std::lock_guard<std::mutex> lock(_renderSurfaceMutex);
                swapped = _openGLES->swapBuffers(_renderSurface, partial ? &changed : nullptr);
            }
            if (swapped != EGL_TRUE) {
                renderer->pause();
                // Must be set before recovery is posted. Otherwise a quick recovery could clear
                // the flag first, and the wait below would never see it fall.
                _deviceLost = true;
                _window->dispatcher().runAsync(CoreDispatcherPriority::High, [this]() { recoverLostDevice(); });
                std::unique_lock<std::mutex> lock(_sleepMutex);
                _sleepCondition.wait(lock, [&] { return !_deviceLost || action.status() != AsyncStatus::Started; });
                if (action.status() != AsyncStatus::Started) return;
                lock.unlock();
                // Recovery built a new context on the UI thread. It has to be bound here before
                // the renderer can recreate its GL objects, which were lost with the old one.
                _openGLES->makeCurrent(_renderSurface);
                renderer->recreateDeviceResources();
            }

            // Frames on the clock come at the animation interval; the swap does not wait for the
            // display (and is skipped when nothing changed), so the loop waits here.
            const double interval = renderer->frameInterval();
            if (interval > 0.0) {
                const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(interval));
                const auto now = std::chrono::steady_clock::now();
                // Deadlines advance by whole steps, so small delays do not add up. With a 10 ms
                // step and a last deadline of 100, at time 115 the deadline 110 is kept and the
                // next frame follows at once; at 130 it is over a step late and restarts from 130.
                nextFrame += step;
                if (nextFrame < now - step) nextFrame = now;  // far behind: start counting again
                std::unique_lock<std::mutex> lock(_sleepMutex);
                // Only cancellation ends this wait early; a wake-up from setVisible does not
                // shorten the frame.
                _sleepCondition.wait_until(lock, nextFrame, [&] { return action.status() != AsyncStatus::Started; });
            } else {
                nextFrame = std::chrono::steady_clock::now();
            }
        }
    } catch (const std::exception& e) {
        cocos2d::log("OpenGLESPage::renderLoop: %s", e.what());
    }
}

// Has to run on the render worker itself, since EGL keeps the current context per thread.
void OpenGLESPage::renderLoopExit() {
    // The context goes back to EGL so the UI thread can tear it down.
    eglReleaseThread();
}

// Runs on the UI thread while the render worker sleeps. The surface is destroyed before reset,
// because reset invalidates the handle.
void OpenGLESPage::recoverLostDevice() {
    std::lock_guard<std::mutex> surfaceLock(_renderSurfaceMutex);
    destroyRenderSurface();
    try {
        _openGLES->reset();
        createRenderSurface();
    } catch (const std::exception& e) {
        cocos2d::log("OpenGLESPage::recoverLostDevice: %s", e.what());
    }
    // Reached even when recovery failed, so the worker always wakes; its own makeCurrent then
    // reports an unusable surface by throwing.
    std::lock_guard<std::mutex> sleepLock(_sleepMutex);
    _deviceLost = false;
    _sleepCondition.notify_one();
}

// The surface goes before the display that owns it. The callback runs after the lock is released,
// so it may call back into the page without deadlocking on _renderSurfaceMutex.
void OpenGLESPage::exitApplication() {
    {
        std::lock_guard<std::mutex> lock(_renderSurfaceMutex);
        destroyRenderSurface();
        _openGLES->cleanup();
    }
    if (onExitRequested) onExitRequested();
}

}  // namespace CocosAppWinRT
