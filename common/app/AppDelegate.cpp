#include "common/app/AppDelegate.h"

#include <thread>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/GLView.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "services/AppManager.h"
#include "services/GlobalEventHub.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "services/ProtocolHandler.h"
#include "services/PlatformInteropBase.h"

namespace QvApp {
namespace Common {

namespace {
std::string& startUri() {
    static std::string uri;
    return uri;
}
// Runs the link through the router on the first frame that has a running scene to show it over.
void followOnceAScreenRuns(const std::string& uri) {
    static int target;
    auto* scheduler = cocos2d::Director::getInstance()->getScheduler();
    scheduler->schedule(
        [uri](float) {
            auto* director = cocos2d::Director::getInstance();
            if (!director->getRunningScene()) return;
            director->getScheduler()->unschedule("AppDelegate.startLink", &target);
            if (!ProtocolHandler::getInstance()->execute(uri))
                cocos2d::log("AppDelegate: start link \"%s\" was not followed", uri.c_str());
        },
        &target, 0.0f, false, "AppDelegate.startLink");
}
}  // namespace

void AppDelegate::setStartUri(const std::string& uri) { startUri() = uri; }
const std::string& AppDelegate::getStartUri() { return startUri(); }

bool AppDelegate::applicationDidFinishLaunching() {
    AppProfiler::getInstance()->markS("AppInit");
    GlobalEventHub::getInstance()->setRenderThread(std::this_thread::get_id());
    auto* director = cocos2d::Director::getInstance();
    cocos2d::GLView* view = director->getOpenGLView();

    auto* platform = Services::AppManager::get()->getPlatformInterop();
    platform->InitializePlatformSpecifics();
    const ScreenResource* resource = platform->getScreenResource();
    if (!resource) resource = ResourceLoader::pickScreenResource(view ? view->getFrameSize().height : kDesignHeight);
    ResourceLoader::applyScreenResource(*resource);
    if (view)
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, cocos2d::ResolutionPolicy::FIXED_HEIGHT);
    else
        director->setWinSize(cocos2d::Size(kDesignWidth, kDesignHeight));

    bool shown = false;
    if (!startUri().empty() && ProtocolHandler::getInstance()->claims(startUri())) {
        // A link that a registered handler claims (the parents' corner behind its gate, the story
        // page over the running page) is followed as a tap on it would be: home first, then the
        // link through the router once home runs, so no start link gets past a handler's check.
        Services::Navigator::navigateToHome();
        followOnceAScreenRuns(startUri());
        shown = true;
    } else if (!startUri().empty()) {
        shown = Services::Navigator::navigateToUri(startUri());
        if (!shown) cocos2d::log("AppDelegate: start page \"%s\" could not be built; opening home", startUri().c_str());
    }
    if (!shown) Services::Navigator::navigateToHome();
    AppProfiler::getInstance()->markE("AppInit");
    if (!director->getRunningScene() && Services::Navigator::getHistory().empty()) {
        cocos2d::log("AppDelegate: no page could be shown");
        return false;
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    cocos2d::Director::getInstance()->stopAnimation();
    Services::AudioManager::getInstance()->pauseAllBackgroundAudio();
}

void AppDelegate::applicationWillEnterForeground() {
    cocos2d::Director::getInstance()->startAnimation();
    Services::AudioManager::getInstance()->resumeAllBackgroundAudio();
}

}  // namespace Common
}  // namespace QvApp
