#pragma once

#include <atomic>
#include <functional>

#include "CoreDispatcher.h"
#include "InputEvents.h"

namespace Platform {

// The panel's independent pointer input: events reach its handlers on the thread that runs its
// dispatcher (the input worker), never on the UI thread.
class CoreIndependentInputSource {
public:
    using PointerHandler = std::function<void(const PointerEventArgs&)>;

    PointerHandler PointerPressed;
    PointerHandler PointerMoved;
    PointerHandler PointerReleased;
    PointerHandler PointerWheelChanged;

    CoreDispatcher& dispatcher() { return _dispatcher; }

    void setPointerCursorVisible(bool visible) { _cursorVisible = visible; }
    bool isPointerCursorVisible() const { return _cursorVisible; }

    enum class Kind { Pressed, Moved, Released, Wheel };
    // Called by the window (UI thread) or a test: hands the event to the input thread.
    void post(Kind kind, const PointerEventArgs& args);

private:
    CoreDispatcher _dispatcher;
    std::atomic<bool> _cursorVisible{true};
};

}  // namespace Platform
