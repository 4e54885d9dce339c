#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "OpenGLES.h"
#include "PlatformException.h"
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
