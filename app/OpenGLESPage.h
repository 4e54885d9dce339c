#pragma once

#include <EGL/egl.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "RendererBridge.h"
#include "base/Types.h"
#include "CoreWindow.h"
#include "ThreadPool.h"

class OpenGLES;

namespace Platform {
class AppResources;
}

namespace CocosAppWinRT {

// The splash look shown until the engine draws: a background colour and a centred image.
struct SplashPanel {
    std::optional<cocos2d::Color4B> background;  // unset: the page's default look
    std::string image = "Assets/Platform/SplashScreen.scale-100.png";
    float imageWidth = 620.0f;
    float imageHeight = 300.0f;
};

// Reads "SplashColor": six hexadecimal digits give an opaque colour; any other value is ignored
// (with a log line when it has six characters that are not all hexadecimal digits).
std::optional<cocos2d::Color4B> parseSplashColor(const std::string& value);

// The program's page: the surface the engine draws on and the meeting point of the UI thread
// (events, recovery, exit), the render worker (engine frames) and the input worker (pointers).
class OpenGLESPage {
public:
    static constexpr int kLandscape = 1;

    OpenGLESPage(OpenGLES* openGLES, Platform::CoreWindow* window, const Platform::AppResources& resources,
                 QvApp::RendererFactory rendererFactory);
    ~OpenGLESPage();

    // UI thread.
    void onPageLoaded();
    void setVisible(bool visible);
    void onVisibilityChanged(bool visible);
    void onOrientationChanged(int orientation) { _orientation = orientation; }
    void startRenderWorker();
    void stopRenderWorker();
    void startInputWorker();
    void createRenderSurface();
    void destroyRenderSurface();
    void recoverLostDevice();
    void exitApplication();

    // Input thread.
    void onPointerPressed(const Platform::PointerEventArgs& args);
    void onPointerMoved(const Platform::PointerEventArgs& args);
    void onPointerReleased(const Platform::PointerEventArgs& args);
    void onPointerWheelChanged(const Platform::PointerEventArgs& args);
    // UI thread.
    void onKeyDown(const Platform::KeyEventArgs& args);
    void onKeyUp(const Platform::KeyEventArgs& args);

    const SplashPanel& splash() const { return _splash; }
    bool isVisible() const { return _visible; }
    bool isDeviceLost() const { return _deviceLost; }
    std::shared_ptr<QvApp::RendererBridge> renderer() const { return std::atomic_load(&_renderer); }
    std::shared_ptr<Platform::AsyncAction> renderWorker() const { return _renderWorker; }

    // Runs when the application is asked to exit from the UI thread (after EGL is released).
    std::function<void()> onExitRequested;

private:
    void renderLoop(Platform::AsyncAction& action);
    void renderLoopExit();
    void inputLoop();
    void queuePointer(int touchType, int mouseType, const Platform::PointerEventArgs& args);
    void drawSplash(int surfaceWidth, int surfaceHeight);

    OpenGLES* _openGLES;
    Platform::CoreWindow* _window;
    QvApp::RendererFactory _rendererFactory;
    SplashPanel _splash;

    std::shared_ptr<QvApp::RendererBridge> _renderer;  // read by other threads with atomic_load
    EGLSurface _renderSurface = EGL_NO_SURFACE;
    std::mutex _renderSurfaceMutex;
    std::shared_ptr<Platform::AsyncAction> _renderWorker;
    std::shared_ptr<Platform::AsyncAction> _inputWorker;
    std::shared_ptr<Platform::CoreIndependentInputSource> _inputSource;
    std::thread _inputThread;
    float _dpi = 0.0f;
    std::atomic<bool> _deviceLost{false};
    std::atomic<bool> _visible{false};
    std::atomic<bool> _redrawAll{false};  // the window was exposed: the next frame is drawn whole
    std::mutex _sleepMutex;
    std::condition_variable _sleepCondition;
    std::atomic<int> _orientation{kLandscape};
    std::atomic<bool> _cursorVisible{true};
};

}  // namespace CocosAppWinRT
