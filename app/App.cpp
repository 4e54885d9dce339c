/*
 * Hosts the single page of the program: the constructor starts EGL, OnLaunched builds the page,
 * and run processes events until exit stops the dispatcher. Both the window's closing and the
 * page's own exit request end in exit.
 */
#include "App.h"

#include "Cocos2dRenderer.h"
#include "HostPageRoot.h"
#include "app/ads/XamlAdControls.h"
#include "base/Log.h"

namespace CocosAppWinRT {

App::App(Platform::CoreWindow* window, Platform::AppResources resources)
    : _window(window), _resources(std::move(resources)) {
    _openGLES.initialize(window->panel().nativeDisplay(), window->isHeadless());
    window->Closed = [this]() { exit(); };
}

App::~App() {
    // The page was given a pointer to _openGLES, so it has to go before EGL is shut down.
    _page.reset();
    _openGLES.cleanup();
}

void App::OnLaunched(const LaunchOptions& options) {
    // A prelaunch builds no page, which is why suspend and resume test _page.
    if (options.preLaunch) return;
    // A later launch keeps the existing page and only activates the window and reports the page
    // loaded again.
    if (!_page) {
        // Copied so that the factory doesn't depend on options still existing when it is called.
        const unsigned frames = options.frames;
        const std::string screenshot = options.screenshot;
        auto factory = [frames, screenshot](int w, int h, float dpi, int orientation,
                                            Platform::CoreDispatcher* dispatcher, Platform::SwapChainPanel* panel) {
            auto renderer = std::make_shared<QvApp::Cocos2dRenderer>(w, h, dpi, orientation, dispatcher, panel);
            if (frames > 0) renderer->setFrameLimit(frames, screenshot);
            return std::static_pointer_cast<QvApp::RendererBridge>(renderer);
        };
        _page = std::make_unique<OpenGLESPage>(&_openGLES, _window, _resources, factory);
        _page->onExitRequested = [this]() { exit(); };
        _root = buildHostPageRoot();
        cocos2d::XamlAdControls::getInstance()->attachToPage(_window, _root);
    }
    _window->activate();
    _page->onPageLoaded();
}

void App::onSuspending() {
    if (_page) _page->setVisible(false);
}

void App::onResuming() {
    if (_page) _page->setVisible(true);
}

int App::run() {
    _window->dispatcher().processEvents(Platform::CoreProcessEventsOption::ProcessUntilQuit,
                                        [this]() { _window->pumpEvents(); });
    return 0;
}

void App::exit() { _window->dispatcher().stopProcessEvents(); }

}  // namespace CocosAppWinRT
