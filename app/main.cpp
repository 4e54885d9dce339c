// Curiola: starts the window (or the offscreen surface), the page and its engine threads, and runs
// the UI thread until the program ends.

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "App.h"
#include "PlatformException.h"
#include "ResourcePack.h"
#include "common/app/AppDelegate.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Director.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {

struct Options {
    bool headless = false;
    unsigned frames = 0;
    std::string screenshot;
    std::string uri;
    std::string dataDir;
    std::string resources;
};

void usage() {
    std::cerr << "usage: Curiola [--headless] [--frames N] [--screenshot FILE] [--uri URI] [--data-dir DIR]\n"
                 "               [--resources DIR]\n";
}

bool parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        std::string frames;
        if (a == "--headless") {
            o->headless = true;
        } else if (a == "--frames") {
            if (!value(&frames)) return false;
            char* end = nullptr;
            unsigned long n = std::strtoul(frames.c_str(), &end, 10);
            if (frames.empty() || *end || n == 0 || n > 100000000ul) return false;
            o->frames = static_cast<unsigned>(n);
        } else if (a == "--screenshot") {
            if (!value(&o->screenshot)) return false;
        } else if (a == "--uri") {
            if (!value(&o->uri)) return false;
        } else if (a == "--data-dir") {
            if (!value(&o->dataDir)) return false;
        } else if (a == "--resources") {
            if (!value(&o->resources)) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, &options)) {
        usage();
        return 2;
    }
    if (!options.screenshot.empty() && options.frames == 0) options.frames = 60;
    if (!options.screenshot.empty()) options.screenshot = std::filesystem::absolute(options.screenshot).string();

    auto* files = cocos2d::FileUtils::getInstance();
    if (!options.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        files->setWritablePath(std::filesystem::absolute(options.dataDir).string() + "/");
    }
    const std::string resources = QvApp::findResources(options.resources);
    if (resources.empty())
        cocos2d::log("Curiola: no resource pack found; pictures and sounds will be missing");
    else
        files->addSearchPath(resources, true);  // ahead of the engine's default root beside the program

    Platform::AppResources appResources;
    if (!resources.empty()) appResources.loadFromFile(resources + "/AppResources.json");
    if (!appResources.lookup("SplashColor")) appResources.set("SplashColor", "46B767");

    if (!options.uri.empty()) QvApp::Common::AppDelegate::setStartUri(options.uri);
    if (options.headless) cocos2d::Director::getInstance()->setFixedDeltaTime(1.0f / 60.0f);

    auto window = Platform::CoreWindow::create({"Curiola", 1366, 768, options.headless});
    if (!window && !options.headless) {
        cocos2d::log("Curiola: no display; running offscreen");
        window = Platform::CoreWindow::create({"Curiola", 1366, 768, true});
    }
    if (!window) return 1;
    // The sound device opens and the object catalogue is read while the display starts; the home
    // page waits for either only if it is not ready by then.
    CocosDenshion::SimpleAudioEngine::openInBackground();
    QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->loadInBackground();

    int code = 1;
    try {
        CocosAppWinRT::App app(window.get(), appResources);
        CocosAppWinRT::LaunchOptions launch;
        launch.frames = options.frames;
        launch.screenshot = options.screenshot;
        app.OnLaunched(launch);
        code = app.run();
    } catch (const Platform::Exception& e) {
        cocos2d::log("Curiola: %s (0x%08x)", e.what(), static_cast<unsigned>(e.hresult()));
    }
    // The sound device closes with the program, also when it was opened ahead and no page asked
    // for a sound before the end.
    CocosDenshion::SimpleAudioEngine::end();
    return code;
}
