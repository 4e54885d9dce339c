#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "AdSdk.h"
#include "XamlElements.h"

namespace Platform {
class CoreWindow;
class CoreDispatcher;
}  // namespace Platform

namespace cocos2d {

// The ad controller: creates, shows, hides and disposes the ad controls of the placements on the
// UI thread and reports each ad's outcome to the UI interop by ad id. Every operation answers at
// once; the work is posted to the dispatcher of the window it was attached to.
class XamlAdControls {
public:
    static XamlAdControls* getInstance();

    // Keeps the page's core window (whose dispatcher runs all UI work) and its root grid.
    void attachToPage(Platform::CoreWindow* window, std::shared_ptr<Platform::Xaml::Panel> root);
    // The core window kept by attachToPage (null before it).
    Platform::CoreWindow* getCoreWindow() const { return _coreWindow; }

    void createAd(const std::string& adId, const std::string& applicationId, const std::string& adUnitId,
                  const std::string& provider, const std::string& adType, int width, int height);
    void showAds(const std::string& adId, const std::string& provider, const std::string& adType);
    void hideAds(const std::string& adId, const std::string& provider, const std::string& adType);
    void disposeAd(const std::string& adId, const std::string& provider, const std::string& adType);
    void removeAdHost();
    void openAppStorePage();
    void launchUri(const std::string& uri);
    // Copies the named painting from the app-data folder "paintings_cached_images" to the user's
    // pictures folder, then raises the global event 12.
    static void exportCachedPainting(const std::string& fileName);

    // Starts the desktop's opener for a URI: the URI is one argument of xdg-open, never a shell
    // command. False when the opener could not be started.
    static bool openWithDesktop(const std::string& uri);

    size_t placementCount();

private:
    XamlAdControls() = default;
    void post(std::function<void()> work);
    static void log(const char* operation, const char* phase, const std::string& adId);

    Platform::CoreDispatcher* _dispatcher = nullptr;
    Platform::CoreWindow* _coreWindow = nullptr;
    std::shared_ptr<Platform::Xaml::Panel> _rootPanel;
    std::mutex _mutex;  // guards the placements: created on the UI thread, counted from any
    std::map<std::string, std::unique_ptr<Platform::Advertising::AdPlacement>> _placements;
};

}  // namespace cocos2d
