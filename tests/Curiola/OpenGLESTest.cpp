#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "CoreWindow.h"
#include "OpenGLES.h"
#include "PlatformException.h"
#include "ServerReady.h"
#include "SwapChainPanel.h"

TEST(OpenGLESTest, HeadlessSurfaceDrawsAndReportsItsSize) {
    OpenGLES gles;
    ASSERT_NO_THROW(gles.initialize(nullptr, true));
    EXPECT_EQ(gles.displayKind(), 2);
    Platform::SwapChainPanel panel(nullptr, 0, 320, 180);
    EGLSurface surface = gles.createSurface(&panel);
    gles.makeCurrent(surface);
    int w = 0, h = 0;
    gles.getSurfaceDimensions(surface, &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);

    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char px[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(gles.swapBuffers(surface), EGL_TRUE);

    // A reset rebuilds display and context; a new surface works on them.
    gles.destroySurface(surface);
    gles.reset();
    surface = gles.createSurface(&panel);
    EXPECT_NO_THROW(gles.makeCurrent(surface));
    gles.destroySurface(surface);
}

TEST(OpenGLESTest, FailuresCarryTheirCodeAndText) {
    OpenGLES gles;
    gles.initialize(nullptr, true);
    try {
        gles.createSurface(nullptr);
        FAIL() << "no exception";
    } catch (const Platform::Exception& e) {
        EXPECT_EQ(e.hresult(), Platform::E_INVALIDARG);
        EXPECT_STREQ(e.what(), "SwapChainPanel parameter is invalid");
    }
    try {
        gles.makeCurrent(reinterpret_cast<EGLSurface>(0x1234));
        FAIL() << "no exception";
    } catch (const Platform::Exception& e) {
        EXPECT_EQ(e.hresult(), Platform::E_FAIL);
        EXPECT_STREQ(e.what(), "Failed to make EGLSurface current");
    }
}

namespace {

// The window's pixels as the display shows them (BGRX, top row first).
std::vector<uint32_t> windowPixels(xcb_connection_t* c, uint32_t window, int width, int height) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<uint16_t>(width),
                         static_cast<uint16_t>(height), ~0u),
        nullptr);
    std::vector<uint32_t> pixels;
    if (reply) {
        const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply));
        pixels.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height));
        std::free(reply);
    }
    return pixels;
}

void clearTo(float r, float g, float b) {
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

// On a software driver a window's frames are drawn offscreen and copied to the window: only the
// rectangles said to have changed reach it, right way up, and the surface follows the window's size
// under the same handle.
TEST(OpenGLESTest, ASoftwareDrawnWindowShowsOnlyTheChangedRectangles) {
    // Its own display, used once it accepts a connection (another X server may run beside it).
    curiola::test::OwnXvfb xvfb;
    if (!xvfb.running()) GTEST_SKIP() << "no X server of its own: " << xvfb.whyNot();
    auto window = Platform::CoreWindow::create({"presenter", 160, 120, false});
    ASSERT_TRUE(window);
    window->activate();
    Platform::SwapChainPanel& panel = window->panel();
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const uint32_t xwindow = static_cast<uint32_t>(panel.nativeWindow());
    for (int i = 0; i < 2000; ++i) {  // until the window is on screen
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xwindow), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        if (viewable) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    OpenGLES gles;
    gles.initialize(panel.nativeDisplay(), false);
    EGLSurface surface = gles.createSurface(&panel);
    if (!gles.isPresented(surface)) GTEST_SKIP() << "not a software driver";
    gles.makeCurrent(surface);
    const uint32_t red = 0xff0000, green = 0x00ff00, blue = 0x0000ff;
    auto at = [](const std::vector<uint32_t>& px, int width, int x, int y) { return px[y * width + x] & 0xffffff; };

    clearTo(1, 0, 0);
    ASSERT_EQ(gles.swapBuffers(surface, nullptr), EGL_TRUE);
    auto shown = windowPixels(c, xwindow, 160, 120);
    ASSERT_EQ(shown.size(), 160u * 120u);
    EXPECT_EQ(at(shown, 160, 0, 0), red);
    EXPECT_EQ(at(shown, 160, 159, 119), red);

    // The whole surface turns green with a blue band along the bottom, but only a rectangle near
    // the bottom left is said to have changed: x 10-29, GL rows 5-24 from the bottom, i.e. window
    // rows 95-114 from the top, blue in its lower half.
    clearTo(0, 1, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 160, 15);
    clearTo(0, 0, 1);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<QvApp::SurfaceBox> changed = {{10, 5, 20, 20}};
    ASSERT_EQ(gles.swapBuffers(surface, &changed), EGL_TRUE);
    shown = windowPixels(c, xwindow, 160, 120);
    EXPECT_EQ(at(shown, 160, 10, 95), green);
    EXPECT_EQ(at(shown, 160, 29, 104), green);
    EXPECT_EQ(at(shown, 160, 10, 105), blue);
    EXPECT_EQ(at(shown, 160, 29, 114), blue);
    EXPECT_EQ(at(shown, 160, 9, 100), red);
    EXPECT_EQ(at(shown, 160, 30, 100), red);
    EXPECT_EQ(at(shown, 160, 15, 94), red);
    EXPECT_EQ(at(shown, 160, 15, 115), red);
    EXPECT_EQ(at(shown, 160, 15, 10), red) << "the rectangle is upside down";

    // A new panel size: the same handle now stands for a surface of that size, still current.
    panel.setSize(120, 90);
    int w = 0, h = 0;
    gles.getSurfaceDimensions(surface, &w, &h);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 90);
    glViewport(0, 0, 120, 90);
    clearTo(0, 0, 1);
    ASSERT_EQ(gles.swapBuffers(surface, nullptr), EGL_TRUE);
    shown = windowPixels(c, xwindow, 160, 120);
    EXPECT_EQ(at(shown, 160, 0, 0), blue);
    EXPECT_EQ(at(shown, 160, 119, 89), blue);
    EXPECT_EQ(at(shown, 160, 130, 100), red) << "outside the smaller surface the window keeps its pixels";

    gles.destroySurface(surface);
    EXPECT_FALSE(gles.isPresented(surface));
    xcb_disconnect(c);
}
