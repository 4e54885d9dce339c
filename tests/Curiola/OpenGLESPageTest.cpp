#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <GLES2/gl2.h>

#include "OpenGLES.h"
#include "TestEnv.h"
#include "platform/FileUtils.h"
#include "OpenGLESPage.h"
#include "AppResources.h"

using namespace CocosAppWinRT;

namespace {

// Records what the page asks of the engine side.
class FakeRenderer : public QvApp::RendererBridge {
public:
    std::atomic<int> resumes{0}, pauses{0}, draws{0}, recreates{0};
    std::atomic<bool> exitRequested{false};
    std::atomic<bool> cursorVisible{true};
    std::atomic<double> interval{0.0};  // 0: frames as fast as the loop goes (fixed-step runs)
    std::mutex mutex;
    std::vector<int> pointerTypes;
    std::vector<int> keyTypes;

    // What the surface showed when the engine first started: the splash.
    unsigned char cornerAtStart[4] = {0, 0, 0, 0};
    unsigned char centreAtStart[4] = {0, 0, 0, 0};
    void resume() override {
        if (resumes++ == 0) {
            glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, cornerAtStart);
            glReadPixels(160, 90, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centreAtStart);
        }
    }
    void pause() override { ++pauses; }
    void draw(int, int, float, int) override { ++draws; }
    void recreateDeviceResources() override { ++recreates; }
    bool hasGLView() const override { return true; }
    double frameInterval() const override { return interval; }
    bool isCursorVisible() const override { return cursorVisible; }
    bool appShouldExit() const override { return exitRequested; }
    void queuePointerEvent(int type, const Platform::PointerEventArgs&) override {
        std::lock_guard<std::mutex> lock(mutex);
        pointerTypes.push_back(type);
    }
    void queueKeyEvent(int type, const Platform::KeyEventArgs&) override {
        std::lock_guard<std::mutex> lock(mutex);
        keyTypes.push_back(type);
    }
};

// A real headless EGL whose swap can be made to fail, as a lost device does.
class FlakyGLES : public OpenGLES {
public:
    std::atomic<int> failNextSwaps{0};
    EGLBoolean swapBuffers(EGLSurface surface, const std::vector<QvApp::SurfaceBox>* changed) override {
        if (failNextSwaps > 0) {
            --failNextSwaps;
            return EGL_FALSE;
        }
        return OpenGLES::swapBuffers(surface, changed);
    }
};

class PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::FileUtils::getInstance()->addSearchPath(curiola::test::binaryDir() + "/Resources");
        gles.initialize(nullptr, true);
        window = Platform::CoreWindow::create({"test", 320, 180, true});
        resources.set("SplashColor", "46B767");
        page = std::make_unique<OpenGLESPage>(&gles, window.get(), resources,
                                              [this](int, int, float, int, Platform::CoreDispatcher*,
                                                     Platform::SwapChainPanel*) { return renderer; });
        page->onExitRequested = [this] { exited = true; };
    }
    void TearDown() override { page.reset(); }

    // Pumps the UI thread until `done` holds; fails the test after a generous bound.
    template <class Pred>
    void pumpUntil(Pred done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            window->dispatcher().processEvents(Platform::CoreProcessEventsOption::ProcessAllIfPresent);
            ASSERT_LT(std::chrono::steady_clock::now(), until) << "condition never held";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    FlakyGLES gles;
    std::unique_ptr<Platform::CoreWindow> window;
    Platform::AppResources resources;
    std::shared_ptr<FakeRenderer> renderer = std::make_shared<FakeRenderer>();
    std::unique_ptr<OpenGLESPage> page;
    std::atomic<bool> exited{false};
};

}  // namespace

TEST(SplashColorTest, OnlySixHexDigitsMakeAColour) {
    struct Case {
        const char* value;
        bool valid;
        cocos2d::Color4B color;
    } cases[] = {{"46B767", true, {0x46, 0xB7, 0x67, 255}}, {"ffffff", true, {255, 255, 255, 255}},
                 {"46B76", false, {}},  {"46B7670", false, {}},
                 {"46G767", false, {}},  // six characters, not all hexadecimal: ignored, no crash
                 {"", false, {}}};
    for (const auto& c : cases) {
        auto parsed = parseSplashColor(c.value);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.value;
        if (parsed && c.valid) {
            EXPECT_EQ(*parsed, c.color) << c.value;
        }
    }
}

TEST_F(PageTest, InputBeforeTheRendererIsDroppedThenTypesFollowTheDevice) {
    Platform::PointerEventArgs touch;
    touch.device = Platform::PointerDeviceType::Touch;
    page->onPointerPressed(touch);
    page->onKeyDown({});
    EXPECT_EQ(page->splash().background, cocos2d::Color4B(0x46, 0xB7, 0x67, 255));

    page->onPageLoaded();
    pumpUntil([&] { return renderer->draws > 0; });
    EXPECT_TRUE(renderer->pointerTypes.empty());
    // The splash colour fills the surface around the centred splash picture.
    EXPECT_EQ(renderer->cornerAtStart[0], 0x46);
    EXPECT_EQ(renderer->cornerAtStart[1], 0xB7);
    EXPECT_EQ(renderer->cornerAtStart[2], 0x67);
    const bool pictureShows = renderer->centreAtStart[0] != 0x46 || renderer->centreAtStart[1] != 0xB7 ||
                              renderer->centreAtStart[2] != 0x67;
    EXPECT_TRUE(pictureShows);
    EXPECT_TRUE(renderer->keyTypes.empty());

    Platform::PointerEventArgs pen = touch, mouse = touch;
    pen.device = Platform::PointerDeviceType::Pen;
    mouse.device = Platform::PointerDeviceType::Mouse;
    for (const auto& a : {touch, pen, mouse}) {
        page->onPointerPressed(a);
        page->onPointerMoved(a);
        page->onPointerReleased(a);
        page->onPointerWheelChanged(a);
    }
    page->onKeyDown({});
    page->onKeyUp({});
    EXPECT_EQ(renderer->pointerTypes, (std::vector<int>{0, 1, 2, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(renderer->keyTypes, (std::vector<int>{0, 1}));
}

TEST_F(PageTest, PointerEventsFromTheWindowArriveThroughTheInputThread) {
    page->onPageLoaded();
    pumpUntil([&] { return renderer->draws > 0; });
    Platform::PointerEventArgs touch;
    touch.device = Platform::PointerDeviceType::Touch;
    window->injectPointer(Platform::CoreIndependentInputSource::Kind::Pressed, touch);
    pumpUntil([&] {
        std::lock_guard<std::mutex> lock(renderer->mutex);
        return renderer->pointerTypes.size() == 1;
    });
}

TEST_F(PageTest, InvisiblePagePausesOnceAndSleepsUntilVisibleAgain) {
    page->onPageLoaded();
    page->startRenderWorker();  // already running: starts nothing
    pumpUntil([&] { return renderer->draws > 5; });
    // The worker may start before the page is marked visible and then pause and resume once.
    const int pauses = renderer->pauses, resumes = renderer->resumes;
    EXPECT_EQ(resumes - pauses, 1);

    page->setVisible(false);
    pumpUntil([&] { return renderer->pauses == pauses + 1; });
    int drawsWhileAsleep = renderer->draws;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(renderer->draws - drawsWhileAsleep, 1);  // at most the pass that was under way
    EXPECT_EQ(renderer->pauses.load(), pauses + 1);

    page->setVisible(true);
    pumpUntil([&] { return renderer->resumes == resumes + 1 && renderer->draws > drawsWhileAsleep + 5; });
}

TEST_F(PageTest, FailedSwapRecoversThroughTheUiThreadAndDrawingGoesOn) {
    page->onPageLoaded();
    pumpUntil([&] { return renderer->draws > 2; });
    gles.failNextSwaps = 1;
    pumpUntil([&] { return renderer->recreates == 1; });
    EXPECT_GE(renderer->pauses.load(), 1);
    EXPECT_FALSE(page->isDeviceLost());
    int draws = renderer->draws;
    pumpUntil([&] { return renderer->draws > draws + 3; });
}

// The engine's per-frame steps (a drifting piece's motion among them) are made for its animation
// interval; a window whose swap does not wait for the display (a virtual X server) must still not
// draw faster. A loaded machine draws fewer frames, never more: only the upper bound is checked.
TEST_F(PageTest, FramesComeNoFasterThanTheAnimationInterval) {
    renderer->interval = 1.0 / 60;
    page->onPageLoaded();
    pumpUntil([&] { return renderer->draws > 2; });
    const int before = renderer->draws;
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int drawn = renderer->draws - before;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // One frame may be under way at either end, and one more catches up after a late wake-up.
    EXPECT_LE(drawn, static_cast<int>(seconds * 60) + 3) << "frames in " << seconds << " s";
    EXPECT_GT(drawn, 0);
}

TEST_F(PageTest, ExitRequestEndsDrawingAndExitsFromTheUiThread) {
    page->onPageLoaded();
    pumpUntil([&] { return renderer->draws > 2; });
    renderer->exitRequested = true;
    pumpUntil([&] { return exited.load(); });
    page->renderWorker()->wait();
    int draws = renderer->draws;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(renderer->draws.load(), draws);
}

TEST_F(PageTest, DestroyingThePageWakesASleepingWorker) {
    page->onPageLoaded();
    pumpUntil([&] { return renderer->draws > 0; });
    const int pauses = renderer->pauses;
    page->setVisible(false);
    pumpUntil([&] { return renderer->pauses == pauses + 1; });
    page.reset();  // joins the worker; a hang here fails the test by time-out
    SUCCEED();
}
