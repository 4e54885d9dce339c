#pragma once

#include <memory>
#include <mutex>

#include "InputSource.h"

namespace Platform {

// The surface the engine draws on: the host window's native handles for EGL, or, headless, only
// a size (the host then draws into an offscreen surface of that size).
class SwapChainPanel {
public:
    SwapChainPanel(void* nativeDisplay, unsigned long nativeWindow, int width, int height)
        : _nativeDisplay(nativeDisplay), _nativeWindow(nativeWindow), _width(width), _height(height) {}

    bool isHeadless() const { return _nativeWindow == 0; }
    void* nativeDisplay() const { return _nativeDisplay; }
    unsigned long nativeWindow() const { return _nativeWindow; }

    int width() const;
    int height() const;
    void setSize(int width, int height);

    // Makes a new independent input source for the panel; it replaces the earlier one as the
    // receiver of the panel's pointer events.
    std::shared_ptr<CoreIndependentInputSource> createCoreIndependentInputSource();
    std::shared_ptr<CoreIndependentInputSource> currentInputSource() const;

private:
    void* _nativeDisplay;
    unsigned long _nativeWindow;
    mutable std::mutex _mutex;
    int _width;
    int _height;
    std::shared_ptr<CoreIndependentInputSource> _input;
};

}  // namespace Platform
