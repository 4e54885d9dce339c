/*
 * Opens an SDL window on X11, or only a panel when headless, and turns SDL events into the
 * program's own. Pointer input goes to the panel's current input source, while keys, text,
 * visibility and closing go to the window's handlers. create comes first, activate shows the
 * window, and pumpEvents must then be called repeatedly to keep events flowing. The inject methods
 * and requestClose feed the same receivers without SDL.
 */
#include "CoreWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "base/Log.h"

namespace Platform {

std::unique_ptr<CoreWindow> CoreWindow::create(const WindowOptions& options) {
    std::unique_ptr<CoreWindow> window(new CoreWindow());
    // A headless window never touches SDL: _window stays null, which activate, pumpEvents and the
    // destructor test for, and the panel gets no display.
    if (options.headless) {
        window->_panel = std::make_unique<SwapChainPanel>(nullptr, 0, options.width, options.height);
        return window;
    }
    // Both hints must be set before SDL starts its video part. The driver is fixed because the
    // panel needs an X11 display and window handle.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Stops SDL from making mouse events out of touches; otherwise one finger would arrive both as
    // a touch and as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        cocos2d::log("CoreWindow::create: SDL video failed: %s", SDL_GetError());
        return nullptr;
    }
    // The program would fill the screen; asked for a window larger than the screen's usable area, it
    // takes that area instead, so that no edge of the page (the back button in its corner, the boards
    // at the sides) hangs off the screen.
    int width = options.width, height = options.height;
    SDL_Rect usable;
    // Each side is limited by itself: 1600 by 700 asked for on a usable area of 1366 by 740 gives
    // 1366 by 700. If the area cannot be read, the asked size stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    // Created hidden, so nothing shows until activate.
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window->_window) {
        cocos2d::log("CoreWindow::create: SDL_CreateWindow failed: %s", SDL_GetError());
        // With _window null the destructor leaves SDL alone, so the start made above has to be
        // undone here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of the structure the caller was built with; the
    // query fails if it is not filled in first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window->_window, &info) || info.subsystem != SDL_SYSWM_X11) {
        cocos2d::log("CoreWindow::create: the window has no X11 handle: %s", SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    window->_panel = std::make_unique<SwapChainPanel>(info.info.x11.display,
                                                      static_cast<unsigned long>(info.info.x11.window),
                                                      width, height);
    return window;
}

CoreWindow::~CoreWindow() {
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void CoreWindow::activate() {
    if (_window) {
        SDL_ShowWindow(_window);
        SDL_RaiseWindow(_window);
    }
    // Runs for a headless window too, so its handler also learns that it is visible.
    raiseVisibility(true);
}

void CoreWindow::raiseVisibility(bool visible) {
    // exchange stores the new state and returns the old one, so a repeated state is dropped.
    // Showing a window can bring both SHOWN and EXPOSED after activate, yet the handler is called
    // once.
    if (_visible.exchange(visible) == visible) return;
    if (VisibilityChanged) VisibilityChanged(visible);
}

void CoreWindow::pumpEvents() {
    if (!_window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void CoreWindow::handle(const SDL_Event& event) {
    auto toPanel = [this](float x, float y, PointerDeviceType device, uint32_t id) {
        PointerEventArgs args;
        args.device = device;
        args.pointerId = id;
        args.x = x;
        args.y = y;
        return args;
    };
    // May be null while the panel has no input source; pointer events that arrive then are
    // dropped, but window and key events are still handled.
    auto input = _panel->currentInputSource();
    switch (event.type) {
        case SDL_QUIT:
            if (Closed) Closed();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_EXPOSED:
                    raiseVisibility(true);
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    raiseVisibility(false);
                    break;
                // SDL sends this for size changes made by the user and by the program alike, so
                // the panel follows both.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    _panel->setSize(event.window.data1, event.window.data2);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (Closed) Closed();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The device test keeps out mouse events that SDL derives from touch, as the finger
            // cases below report those. Only the left button counts, and the mouse always uses
            // pointer id 1.
            if (input && event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input->post(event.type == SDL_MOUSEBUTTONDOWN ? CoreIndependentInputSource::Kind::Pressed
                                                              : CoreIndependentInputSource::Kind::Released,
                            toPanel(event.button.x, event.button.y, PointerDeviceType::Mouse, 1));
            break;
        case SDL_MOUSEMOTION:
            if (input && event.motion.which != SDL_TOUCH_MOUSEID)
                input->post(CoreIndependentInputSource::Kind::Moved,
                            toPanel(event.motion.x, event.motion.y, PointerDeviceType::Mouse, 1));
            break;
        case SDL_MOUSEWHEEL:
            if (input && event.wheel.which != SDL_TOUCH_MOUSEID) {
                int x = 0, y = 0;
                // The position is asked for separately, as the wheel fields used here hold only
                // the scroll amount.
                SDL_GetMouseState(&x, &y);
                auto args = toPanel(x, y, PointerDeviceType::Mouse, 1);
                // Two notches towards the user, y = -2, give -240.
                args.wheelDelta = event.wheel.y * 120;
                input->post(CoreIndependentInputSource::Kind::Wheel, args);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (input) {
                auto kind = event.type == SDL_FINGERDOWN   ? CoreIndependentInputSource::Kind::Pressed
                            : event.type == SDL_FINGERUP ? CoreIndependentInputSource::Kind::Released
                                                           : CoreIndependentInputSource::Kind::Moved;
                // SDL gives finger positions as fractions of the window, so they are scaled to the
                // panel: 0.5 across a panel 800 wide is 400. The finger's own id keeps several
                // touches apart.
                input->post(kind, toPanel(event.tfinger.x * _panel->width(), event.tfinger.y * _panel->height(),
                                          PointerDeviceType::Touch, static_cast<uint32_t>(event.tfinger.fingerId)));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyEventArgs args;
            args.key = event.key.keysym.sym;
            // Holding a key down brings further KEYDOWN events; this flag lets a handler tell them
            // from the first press.
            args.repeat = event.key.repeat != 0;
            auto& handler = event.type == SDL_KEYDOWN ? KeyDown : KeyUp;
            if (handler) handler(args);
            break;
        }
        case SDL_TEXTINPUT:
            if (CharacterReceived) CharacterReceived(static_cast<unsigned char>(event.text.text[0]));
            break;
        default:
            break;
    }
}

// Goes straight to the input source, as real pointer events do, and does nothing when there is
// none.
void CoreWindow::injectPointer(CoreIndependentInputSource::Kind kind, const PointerEventArgs& args) {
    if (auto input = _panel->currentInputSource()) input->post(kind, args);
}

// Queued rather than called directly, so the handler runs on the thread that processes the
// dispatcher, whichever thread injects the key. The handler is looked up when the work runs, so
// one set after this call still gets the key.
void CoreWindow::injectKey(bool down, int32_t key) {
    _dispatcher.runAsync(CoreDispatcherPriority::Normal, [this, down, key]() {
        KeyEventArgs args;
        args.key = key;
        auto& handler = down ? KeyDown : KeyUp;
        if (handler) handler(args);
    });
}

// Passes through raiseVisibility like the real events, so injecting the state the window already
// has calls no handler.
void CoreWindow::injectVisibility(bool visible) {
    _dispatcher.runAsync(CoreDispatcherPriority::Normal, [this, visible]() { raiseVisibility(visible); });
}

// Only asks: Closed is called later from the queue, and the window itself stays until its owner
// destroys it.
void CoreWindow::requestClose() {
    _dispatcher.runAsync(CoreDispatcherPriority::Normal, [this]() {
        if (Closed) Closed();
    });
}

}  // namespace Platform
