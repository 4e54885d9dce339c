#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "App.h"
#include "ServerReady.h"
#include "TestEnv.h"
#include "platform/Image.h"

namespace {

int runProgram(const std::string& args, std::string* output = nullptr) {
    const std::string cmd = curiola::test::binaryDir() + "/bin/Curiola " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) text.append(buffer, n);
    int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string tempDir() {
    char pattern[] = "/tmp/curiolaXXXXXX";
    return mkdtemp(pattern);
}

}  // namespace

TEST(CuriolaProgramTest, HeadlessRunDrawsItsFramesSavesTheScreenshotAndExits) {
    const std::string dir = tempDir();
    std::string log;
    ASSERT_EQ(runProgram("--headless --frames 20 --screenshot " + dir + "/shot.png --data-dir " + dir + "/data", &log),
              0)
        << log;
    auto* image = new cocos2d::Image();
    ASSERT_TRUE(image->initWithImageFile(dir + "/shot.png")) << log;
    EXPECT_EQ(image->getWidth(), 1366);
    EXPECT_EQ(image->getHeight(), 768);
    image->release();
}

TEST(CuriolaProgramTest, BadArgumentsAreRefused) {
    for (const char* args : {"--frames", "--frames 0", "--frames x", "--bogus"}) {
        std::string log;
        EXPECT_EQ(runProgram(args, &log), 2) << args;
        EXPECT_NE(log.find("usage"), std::string::npos) << args;
    }
}

TEST(CuriolaProgramTest, ClosingWhileTheRenderWorkerSleepsEndsCleanly) {
    auto window = Platform::CoreWindow::create({"test", 320, 180, true});
    ASSERT_TRUE(window);
    Platform::AppResources resources;
    CocosAppWinRT::App app(window.get(), resources);
    app.OnLaunched({});
    ASSERT_NE(app.page(), nullptr);

    std::thread ui([&] {
        // Runs on its own thread here; the test thread plays the window system.
        app.run();
    });
    auto renderer = [&] { return app.page()->renderer(); };
    for (int i = 0; i < 20000 && !renderer(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(renderer());
    window->injectVisibility(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // lets the worker fall asleep
    window->requestClose();
    ui.join();  // a hang here fails the test by time-out
    SUCCEED();
}

TEST(CuriolaProgramTest, WindowRunUnderXvfbShowsTheSameFirstFrame) {
    // The program draws on a display of the test's own (DISPLAY names it), once it accepts a
    // connection.
    curiola::test::OwnXvfb xvfb("1600x900x24");
    if (!xvfb.running()) GTEST_SKIP() << "no X server of its own: " << xvfb.whyNot();
    const std::string dir = tempDir();
    const std::string cmd = curiola::test::binaryDir() + "/bin/Curiola --frames 15 --screenshot " + dir +
                            "/window.png --data-dir " + dir + "/data > " + dir + "/log.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_EQ(runProgram("--headless --frames 15 --screenshot " + dir + "/offscreen.png --data-dir " + dir + "/data2"),
              0);
    auto* window = new cocos2d::Image();
    auto* offscreen = new cocos2d::Image();
    ASSERT_TRUE(window->initWithImageFile(dir + "/window.png"));
    ASSERT_TRUE(offscreen->initWithImageFile(dir + "/offscreen.png"));
    EXPECT_EQ(window->getWidth(), offscreen->getWidth());
    EXPECT_EQ(window->getHeight(), offscreen->getHeight());
    // Same scene, same frame: the centre pixels agree.
    const int bpp = window->hasAlpha() ? 4 : 3;
    const size_t centre = (static_cast<size_t>(window->getHeight() / 2) * window->getWidth() + window->getWidth() / 2) * bpp;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(window->getData()[centre + c], offscreen->getData()[centre + c], 2);
    window->release();
    offscreen->release();
}

// On a screen smaller than the window the program asks for (a 4:3 one), the window takes the screen's
// size: no edge of the page, the back button's corner among them, hangs off the screen.
TEST(CuriolaProgramTest, WindowOnASmallerScreenTakesTheScreensSize) {
    curiola::test::OwnXvfb xvfb("1024x768x24");
    if (!xvfb.running()) GTEST_SKIP() << "no X server of its own: " << xvfb.whyNot();
    const std::string dir = tempDir();
    const std::string cmd = curiola::test::binaryDir() +
                            "/bin/Curiola --frames 15 --uri 'appprotocol://page?id=Playfold.BasketballActivityLayer' "
                            "--screenshot " + dir + "/window.png --data-dir " + dir + "/data > " + dir + "/log.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto* window = new cocos2d::Image();
    ASSERT_TRUE(window->initWithImageFile(dir + "/window.png"));
    EXPECT_EQ(window->getWidth(), 1024);
    EXPECT_EQ(window->getHeight(), 768);
    window->release();
}

// A pack given on the command line or in CURIOLA_RESOURCES is the one used, also when the build's own
// pack sits beside the program: with every picture of the given pack unreadable, the log names the
// given pack's pictures (and no picture of the pack beside the program is drawn in their place).
TEST(CuriolaProgramTest, GivenResourcePackWinsOverThePackBesideTheProgram) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(curiola::test::binaryDir()) / "Resources";
    ASSERT_TRUE(fs::is_directory(built));
    const std::string dir = tempDir();
    const fs::path pack = fs::path(dir) / "pack";
    for (const auto& entry : fs::recursive_directory_iterator(built)) {
        const fs::path target = pack / fs::relative(entry.path(), built);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (entry.path().extension() == ".png") {
            std::ofstream(target, std::ios::binary) << "not a picture";
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
    const char* outer = std::getenv("CURIOLA_RESOURCES");
    const std::string saved = outer ? outer : "";
    for (bool byEnvironment : {false, true}) {
        if (byEnvironment) setenv("CURIOLA_RESOURCES", pack.c_str(), 1);
        else unsetenv("CURIOLA_RESOURCES");
        std::string log;
        runProgram("--headless --frames 5 --data-dir " + dir + "/data" +
                       (byEnvironment ? std::string() : " --resources " + pack.string()),
                   &log);
        EXPECT_NE(log.find("cannot decode '" + pack.string()), std::string::npos)
            << (byEnvironment ? "CURIOLA_RESOURCES" : "--resources") << "\n" << log;
    }
    if (outer) setenv("CURIOLA_RESOURCES", saved.c_str(), 1);
    else unsetenv("CURIOLA_RESOURCES");
    fs::remove_all(dir);
}
