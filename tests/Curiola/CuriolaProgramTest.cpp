#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "App.h"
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
