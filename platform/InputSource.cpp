/*
 * Moves pointer events onto the thread that runs the source's dispatcher and calls the matching
 * handler there, if one is set.
 */
#include "InputSource.h"

namespace Platform {

void CoreIndependentInputSource::post(Kind kind, const PointerEventArgs& args) {
    // The event is copied but the source is captured by pointer, so it must outlive its queued
    // tasks. The handler is looked up when the task runs.
    _dispatcher.runAsync(CoreDispatcherPriority::Normal, [this, kind, args]() {
        const PointerHandler* handler = nullptr;
        switch (kind) {
            case Kind::Pressed:
                handler = &PointerPressed;
                break;
            case Kind::Moved:
                handler = &PointerMoved;
                break;
            case Kind::Released:
                handler = &PointerReleased;
                break;
            case Kind::Wheel:
                handler = &PointerWheelChanged;
                break;
        }
        if (handler && *handler) (*handler)(args);
    });
}

}  // namespace Platform
