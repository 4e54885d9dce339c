#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "CoreDispatcher.h"
#include "InputEvents.h"
#include "SwapChainPanel.h"

struct SDL_Window;
union SDL_Event;

namespace Platform {

struct WindowOptions {
    std::string title = "Curiola";
    int width = 1366;
    int height = 768;
    bool headless = false;
};

// The program's one window and its UI thread. With a display it is an SDL window whose X11
// handles the host's EGL surface uses; headless it has no window at all and input arrives only
// through the inject calls. Events are raised on the UI thread (the thread that pumps them).
class CoreWindow {
public:
    // Null (with a log line) when a window was asked for and SDL could not make one.
    static std::unique_ptr<CoreWindow> create(const WindowOptions& options);
    ~CoreWindow();

    CoreDispatcher& dispatcher() { return _dispatcher; }
    SwapChainPanel& panel() { return *_panel; }
    bool isHeadless() const { return _window == nullptr; }

    std::function<void(bool visible)> VisibilityChanged;
    std::function<void(const KeyEventArgs&)> KeyDown;
    std::function<void(const KeyEventArgs&)> KeyUp;
    std::function<void(uint32_t codepoint)> CharacterReceived;
    std::function<void()> Closed;

    bool isVisible() const { return _visible; }
    void activate();

    // UI thread: turns pending window-system events into the events above.
    void pumpEvents();

    // Scripted input from any thread: pointer events go to the panel's input source, keys and
    // visibility changes to the UI thread.
    void injectPointer(CoreIndependentInputSource::Kind kind, const PointerEventArgs& args);
    void injectKey(bool down, int32_t key);
    void injectVisibility(bool visible);
    void requestClose();

private:
    CoreWindow() = default;
    void handle(const SDL_Event& event);
    void raiseVisibility(bool visible);

    SDL_Window* _window = nullptr;
    std::unique_ptr<SwapChainPanel> _panel;
    CoreDispatcher _dispatcher;
    std::atomic<bool> _visible{false};
};

}  // namespace Platform
