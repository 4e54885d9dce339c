#include "app/ads/XamlAdControls.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "CoreWindow.h"
#include "UIInterop.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/GlobalEventHub.h"

extern char** environ;

namespace cocos2d {

using Platform::Advertising::AdPlacement;

XamlAdControls* XamlAdControls::getInstance() {
    static XamlAdControls* instance = new XamlAdControls();
    return instance;
}

void XamlAdControls::log(const char* operation, const char* phase, const std::string& adId) {
    cocos2d::log("qvlog::XamlAdControls::%s:%s:%s", operation, phase, adId.c_str());
}

void XamlAdControls::attachToPage(Platform::CoreWindow* window, std::shared_ptr<Platform::Xaml::Panel> root) {
    _coreWindow = window;
    _rootPanel = std::move(root);
    _dispatcher = window ? &window->dispatcher() : nullptr;
}

void XamlAdControls::post(std::function<void()> work) {
    if (_dispatcher)
        _dispatcher->runAsync(Platform::CoreDispatcherPriority::Normal, std::move(work));
    else
        cocos2d::log("XamlAdControls: not attached to a page; dropping the request");
}

void XamlAdControls::createAd(const std::string& adId, const std::string& applicationId, const std::string& adUnitId,
                              const std::string& provider, const std::string& adType, int width, int height) {
    log("createAd", "start", adId);
    post([this, adId, applicationId, adUnitId, provider, adType, width, height]() {
        AdPlacement::Kind kind = AdPlacement::Kind::Banner;
        if (provider == "pubcenter")
            kind = adType == "video" ? AdPlacement::Kind::Video
                   : adType == "interstitial" ? AdPlacement::Kind::Interstitial
                                              : AdPlacement::Kind::Banner;
        else if (adType == "native")
            kind = AdPlacement::Kind::Native;
        auto placement = std::make_unique<AdPlacement>(kind, applicationId, adUnitId, static_cast<float>(width),
                                                       static_cast<float>(height));
        placement->AdRefreshed = [adId]() { QvApp::Common::UIInterop::getInstance()->onAdLoaded(adId); };
        placement->ErrorOccurred = [adId](const std::string& code) {
            cocos2d::log("qvlog::XamlAdControls::%s:%s:%s", "onErrorOccurred", code.c_str(), adId.c_str());
            QvApp::Common::UIInterop::getInstance()->onAdError(adId);
        };
        placement->Completed = [adId]() { QvApp::Common::UIInterop::getInstance()->onAdComplete(adId); };
        placement->Cancelled = [adId]() { QvApp::Common::UIInterop::getInstance()->onAdCancel(adId); };
        AdPlacement* raw = placement.get();
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _placements[adId] = std::move(placement);
        }
        raw->requestAd([this](std::function<void()> answer) { post(std::move(answer)); });
    });
    log("createAd", "end", adId);
}

void XamlAdControls::showAds(const std::string& adId, const std::string&, const std::string&) {
    log("showAds", "start", adId);
    post([this, adId]() {
        std::lock_guard<std::mutex> lock(_mutex);
        if (auto it = _placements.find(adId); it != _placements.end()) it->second->show();
    });
}

void XamlAdControls::hideAds(const std::string& adId, const std::string&, const std::string&) {
    log("hideAds", "start", adId);
    post([this, adId]() {
        std::lock_guard<std::mutex> lock(_mutex);
        if (auto it = _placements.find(adId); it != _placements.end()) it->second->hide();
    });
}

void XamlAdControls::disposeAd(const std::string& adId, const std::string&, const std::string&) {
    log("disposeAd", "start", adId);
    post([this, adId]() {
        std::lock_guard<std::mutex> lock(_mutex);
        _placements.erase(adId);
    });
}

void XamlAdControls::removeAdHost() { log("removeAdHost", "start", ""); }

void XamlAdControls::openAppStorePage() {
    std::string uri = QvApp::Services::AppManager::get()->getConfigInstance()->getAppStoreIdentifier();
    if (uri.empty()) {
        cocos2d::log("XamlAdControls::openAppStorePage: no store address is configured");
        return;
    }
    launchUri(uri);
}

void XamlAdControls::launchUri(const std::string& uri) {
    post([uri]() { openWithDesktop(uri); });
}

bool XamlAdControls::openWithDesktop(const std::string& uri) {
    if (uri.empty()) return false;
    std::string opener = "xdg-open";
    if (const char* custom = std::getenv("CURIOLA_URI_OPENER"); custom && *custom) opener = custom;
    char* argv[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(uri.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        cocos2d::log("XamlAdControls::launchUri: cannot start %s", opener.c_str());
        return false;
    }
    // Reap the opener without blocking the UI thread.
    std::thread([pid]() {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void XamlAdControls::exportCachedPainting(const std::string& fileName) {
    namespace fs = std::filesystem;
    fs::path name = fs::path(fileName).filename();  // a name, not a path into other folders
    fs::path from = fs::path(FileUtils::getInstance()->getWritablePath()) / "paintings_cached_images" / name;
    const char* xdgPictures = std::getenv("XDG_PICTURES_DIR");
    const char* home = std::getenv("HOME");
    fs::path to = xdgPictures && *xdgPictures ? fs::path(xdgPictures) : fs::path(home ? home : ".") / "Pictures";
    std::error_code ec;
    fs::create_directories(to, ec);
    fs::copy_file(from, to / name, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        cocos2d::log("XamlAdControls::exportCachedPainting: cannot copy %s: %s", from.c_str(), ec.message().c_str());
        return;
    }
    QvApp::Common::GlobalEventHub::getInstance()->executeEvent(QvApp::Common::GlobalEvent::PaintingExportStarted, 0);
}

size_t XamlAdControls::placementCount() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _placements.size();
}

}  // namespace cocos2d
