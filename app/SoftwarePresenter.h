#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RendererBridge.h"

struct xcb_connection_t;

// Shows in an X11 window the frames a software GL driver draws into an offscreen surface, copying
// only the rectangles that changed, through an image in shared memory (MIT-SHM). The swap of an
// EGL window surface on Mesa's software driver sends the whole window down the X socket every
// frame: 4 MB a frame at 1366 x 768, for a drifting cloud of a few thousand pixels.
//
// It has its own connection to the display, so the render thread can use it beside the window
// system's thread.
class SoftwarePresenter {
public:
    // Null, with a log line saying why, when the display cannot be reached, has no MIT-SHM, does
    // not know the window, or the window's pixels are not 24-bit colour stored in 32 bits
    // with blue in the low byte (what a BGRA read of the framebuffer gives), or when no image of
    // the size can be shared with the display (a display on another machine).
    static std::unique_ptr<SoftwarePresenter> create(uint32_t window, int width, int height);
    ~SoftwarePresenter();
    SoftwarePresenter(const SoftwarePresenter&) = delete;
    SoftwarePresenter& operator=(const SoftwarePresenter&) = delete;

    // A new size for the frames to come; false when no image of that size could be made.
    bool resize(int width, int height);
    int width() const { return _width; }
    int height() const { return _height; }

    // Copies the rectangles `changed` (surface pixels, origin at the bottom left; null: the whole
    // frame) of the bound framebuffer, which holds a frame of the presenter's size, to the window
    // and waits until the display has read them. False when the display connection is broken.
    bool present(const std::vector<QvApp::SurfaceBox>* changed);

private:
    SoftwarePresenter(xcb_connection_t* connection, uint32_t window, uint8_t depth);
    void releaseImage();

    xcb_connection_t* _connection;
    uint32_t _window;
    uint8_t _depth;
    uint32_t _gc = 0;
    uint32_t _segment = 0;  // the display's name of the shared memory, 0 when there is none
    unsigned char* _pixels = nullptr;
    int _width = 0;
    int _height = 0;
    std::vector<unsigned char> _row;  // one row, while a band is turned over
};
