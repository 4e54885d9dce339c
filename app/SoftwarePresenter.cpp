/*
 * Puts finished GL frames into an X11 window through one shared memory image. create() opens the
 * connection, checks that the window's pixel layout matches what present() reads back, and has
 * resize() make the first image. present() reads the changed bands of the bound framebuffer into
 * that image, turns them top row first and has the display copy the rectangles out before it
 * returns. It needs a current GL context, and resize() has to follow the frame size first, since
 * clipping and row positions use the stored width and height.
 */
#include "SoftwarePresenter.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"

namespace {

// The visual of `id` on the connection's screens, with the depth it belongs to.
const xcb_visualtype_t* findVisual(xcb_connection_t* c, xcb_visualid_t id, uint8_t* depth) {
    // `depth` is written only on a match, so the returned pointer has to be tested before it is
    // used.
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem; xcb_screen_next(&screen)) {
        for (auto d = xcb_screen_allowed_depths_iterator(screen.data); d.rem; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id == id) {
                    *depth = d.data->depth;
                    return v.data;
                }
            }
        }
    }
    return nullptr;
}

// Depth counts the colour bits, while this is the space a pixel takes in an image: depth 24 is
// commonly stored in 32 bits. 0 means the display lists no format for the depth, which fails the
// caller's test for 32.
int bitsPerPixel(xcb_connection_t* c, uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) return f.data->bits_per_pixel;
    return 0;
}

}  // namespace

std::unique_ptr<SoftwarePresenter> SoftwarePresenter::create(uint32_t window, int width, int height) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // Until the presenter exists nothing else owns the connection, so the early returns go through
    // here to close it.
    auto refuse = [c](const char* why) {
        cocos2d::log("SoftwarePresenter: %s; frames go through the EGL window surface", why);
        xcb_disconnect(c);
        return std::unique_ptr<SoftwarePresenter>();
    };
    if (xcb_connection_has_error(c)) return refuse("cannot reach the display");
    xcb_shm_query_version_reply_t* shm = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
    if (!shm) return refuse("the display has no MIT-SHM");
    std::free(shm);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!attributes) return refuse("the display does not know the window");
    uint8_t depth = 0;
    const xcb_visualtype_t* visual = findVisual(c, attributes->visual, &depth);
    std::free(attributes);
    // Direct colour (what SDL picks for a GL window on some servers) stores pixels the same way.
    const bool colourClass =
        visual && (visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR || visual->_class == XCB_VISUAL_CLASS_DIRECT_COLOR);
    const bool bgrx = colourClass && depth == 24 &&
                      visual->red_mask == 0xff0000 && visual->green_mask == 0x00ff00 && visual->blue_mask == 0x0000ff &&
                      bitsPerPixel(c, depth) == 32 && xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    if (!bgrx) return refuse("the window's pixels are not 24-bit BGRX");

    // From here the presenter owns the connection; if resize() fails, the destructor closes it.
    std::unique_ptr<SoftwarePresenter> presenter(new SoftwarePresenter(c, window, depth));
    if (!presenter->resize(width, height)) {
        cocos2d::log("SoftwarePresenter: no image of %d x %d can be shared with the display; frames go through the "
                     "EGL window surface",
                     width, height);
        return nullptr;
    }
    return presenter;
}

SoftwarePresenter::SoftwarePresenter(xcb_connection_t* connection, uint32_t window, uint8_t depth)
    : _connection(connection), _window(window), _depth(depth) {
    _gc = xcb_generate_id(_connection);
    xcb_create_gc(_connection, _gc, _window, 0, nullptr);
}

SoftwarePresenter::~SoftwarePresenter() {
    // The image goes first, because detaching it still needs the open connection.
    releaseImage();
    xcb_free_gc(_connection, _gc);
    xcb_disconnect(_connection);
}

void SoftwarePresenter::releaseImage() {
    if (_segment) {
        xcb_shm_detach(_connection, _segment);
        _segment = 0;
    }
    if (_pixels) {
        shmdt(_pixels);
        _pixels = nullptr;
    }
    xcb_flush(_connection);
    _width = _height = 0;
}

bool SoftwarePresenter::resize(int width, int height) {
    if (width == _width && height == _height && _pixels) return true;
    if (width <= 0 || height <= 0) return false;
    // The new image first: when it cannot be made, the old one stays.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // At 1366 x 768 this asks for 4,196,352 bytes; widening before the multiplication keeps large
    // sizes from overflowing int.
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* memory = shmat(id, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const uint32_t segment = xcb_generate_id(_connection);
    // The check waits for the display's answer, so the id is not removed before the display has
    // attached or refused it. The final 1 makes the display's mapping read-only.
    xcb_generic_error_t* error =
        xcb_request_check(_connection, xcb_shm_attach_checked(_connection, segment, static_cast<uint32_t>(id), 1));
    // Marked for removal now: it goes when both this process and the display have let it go,
    // also when either ends without doing so.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(memory);
        return false;
    }
    // This zeroes the size fields, so it has to run before the new ones are stored.
    releaseImage();
    _segment = segment;
    _pixels = static_cast<unsigned char*>(memory);
    _width = width;
    _height = height;
    return true;
}

bool SoftwarePresenter::present(const std::vector<QvApp::SurfaceBox>* changed) {
    if (xcb_connection_has_error(_connection)) return false;
    if (!_pixels) return true;
    std::vector<QvApp::SurfaceBox> boxes;
    if (changed) {
        for (const QvApp::SurfaceBox& b : *changed) {
            // On a 100 x 50 frame the box {-10, 5, 30, 20} is clipped to {0, 5, 20, 20}; a box
            // wholly outside is dropped.
            const int x0 = std::max(0, b.x), y0 = std::max(0, b.y);
            const int x1 = std::min(_width, b.x + b.width), y1 = std::min(_height, b.y + b.height);
            if (x1 > x0 && y1 > y0) boxes.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    } else {
        boxes.push_back({0, 0, _width, _height});
    }
    if (boxes.empty()) return true;

    // Each rectangle's rows are read whole, straight into the image: GL gives the bottom row
    // first, X wants the top one first, so the band is turned over in place.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const size_t stride = static_cast<size_t>(_width) * 4;
    _row.resize(stride);
    for (const QvApp::SurfaceBox& b : boxes) {
        // In a frame 100 high, a box with y 10 and height 20 gets top 70. GL's row 10 lands in
        // image row 70 first and, after the swap, in row 89, which is 100 - 1 - 10.
        const int top = _height - b.y - b.height;
        unsigned char* band = _pixels + static_cast<size_t>(top) * stride;
        glReadPixels(0, b.y, _width, b.height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, band);
        // Rows swap in pairs from the outside in; with an odd height the middle row is already in
        // place.
        for (int r = 0, s = b.height - 1; r < s; ++r, --s) {
            unsigned char* upper = band + static_cast<size_t>(r) * stride;
            unsigned char* lower = band + static_cast<size_t>(s) * stride;
            std::memcpy(_row.data(), upper, stride);
            std::memcpy(upper, lower, stride);
            std::memcpy(lower, _row.data(), stride);
        }
        xcb_shm_put_image(_connection, _window, _gc, static_cast<uint16_t>(_width), static_cast<uint16_t>(_height),
                          static_cast<uint16_t>(b.x), static_cast<uint16_t>(top), static_cast<uint16_t>(b.width),
                          static_cast<uint16_t>(b.height), static_cast<int16_t>(b.x), static_cast<int16_t>(top),
                          _depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, _segment, 0);
    }
    // The next frame writes the same memory: wait until the display has copied this one.
    std::free(xcb_get_input_focus_reply(_connection, xcb_get_input_focus(_connection), nullptr));
    return !xcb_connection_has_error(_connection);
}
