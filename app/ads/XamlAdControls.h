#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AdControlMeta.h"
#include "AdInterface.h"
#include "AdSdk.h"
#include "XamlElements.h"

namespace Platform {
class CoreWindow;
class CoreDispatcher;
}  // namespace Platform

namespace cocos2d {

// The ad controller: places the ads over the game in the page's root grid. Requests arrive from
// the render thread; each is copied and posted to the UI thread, where banners (the SDK's or a web
// network's), the SDK's interstitial and its native ad are created, shown, hidden and disposed.
// Outcomes go back by placement id through the UI interop's notifications.
class XamlAdControls {
public:
    static XamlAdControls* getInstance();
    // A controller of its own (tests); the program uses the one instance.
    XamlAdControls();

    // Where outcomes go: nowhere until set; the UI interop sets the program's instance's when it is made.
    struct Notifications {
        std::function<void(const std::string&)> loaded, error, complete, cancel;
    };
    void setNotifications(Notifications notifications) { _notify = std::move(notifications); }

    void onAdError(AdInterface& sender, const AdAdapterErrorEventArgs& args);
    void createInterstitialAd(const std::string& adId, const std::string& applicationId, const std::string& adUnitId,
                              const std::string& kind);
    std::shared_ptr<AdControlMeta> createBannerAd(const std::string& network, const std::string& adId,
                                                  const std::string& applicationId, const std::string& adUnitId,
                                                  int width, int height);
    void createNativeAd(const std::string& adId, const std::string& applicationId, const std::string& adUnitId,
                        const std::string& kind);
    void onInterstitialReady(Platform::Advertising::InterstitialAd& sender);
    void onInterstitialCompleted(Platform::Advertising::InterstitialAd& sender);
    void onInterstitialCancelled(Platform::Advertising::InterstitialAd& sender);
    void onInterstitialError(Platform::Advertising::InterstitialAd& sender,
                             const Platform::Advertising::AdErrorEventArgs& args);
    void showInterstitialAd();

    void createAd(const std::string& adId, const std::string& applicationId, const std::string& adUnitId,
                  const std::string& network, const std::string& kind, int width, int height);
    void disposeAd(const std::string& adId, const std::string& network, const std::string& kind);
    void showAds(const std::string& adId, const std::string& network, const std::string& kind);
    void hideAds(const std::string& adId, const std::string& network, const std::string& kind);

    // Keeps the page's core window (whose dispatcher runs all UI work) and its root grid.
    void attachToPage(Platform::CoreWindow* window, std::shared_ptr<Platform::Xaml::Panel> root);
    void openAppStorePage();
    void launchUri(const std::string& uri);
    // The core window kept by attachToPage (null before it).
    Platform::CoreWindow* getCoreWindow() const { return _coreWindow; }
    bool removeAdHost();
    void writeLog(const std::string& step, const std::string& adId, const std::string& detail);

    void onNativeAdReady(Platform::Advertising::NativeAdsManagerV2& sender,
                         std::shared_ptr<Platform::Advertising::NativeAdV2> ad);
    void onNativeAdError(Platform::Advertising::NativeAdsManagerV2& sender,
                         const Platform::Advertising::AdErrorEventArgs& args);

    // Moves the named painting from the app-data folder "paintings_cached_images" to the user's
    // pictures folder, then raises the global event 12. A missing file moves nothing and raises none.
    static void exportCachedPainting(const std::string& fileName);

    // A cached or new control of the network (none for a network it does not know).
    AdInterfacePtr createAdControl(const std::string& network, const std::string& adId,
                                   const std::string& applicationId, const std::string& adUnitId, int width,
                                   int height);
    // "Desktop", "Mobile" or "Other".
    static std::string getDeviceFamily();
    // "top", "left", "bottom" or "center".
    std::string getPlacement(const std::string& adId) const;

    // What the UI thread holds (inspection).
    const std::map<std::string, std::shared_ptr<AdControlMeta>>& banners() const { return _banners; }
    std::shared_ptr<Platform::Advertising::InterstitialAd> interstitialAd() const { return _interstitialAd; }
    std::shared_ptr<Platform::Advertising::NativeAdsManagerV2> nativeAdsManager() const { return _nativeAdsManager; }
    const std::string& nativeAdId() const { return _nativeAdId; }
    std::shared_ptr<Platform::Xaml::Panel> nativeHost() const { return _nativeHost; }
    std::shared_ptr<Platform::Xaml::Panel> parkingPanel() const { return _parkingPanel; }
    std::shared_ptr<Platform::Xaml::Panel> adHost() const { return _adHost; }
    bool cachingEnabled() const { return _cachingEnabled; }
    int createdCount() const { return _createdCount; }
    std::size_t cachedControls(const std::string& key) const;
    static std::string cacheKey(const std::string& network, const std::string& adId, const std::string& applicationId,
                                const std::string& adUnitId);
    std::size_t placementCount() const { return _banners.size(); }

private:
    void post(std::function<void()> work);
    bool isInterstitialId(const std::string& adId) const;
    void notify(const std::function<void(const std::string&)>& to, const std::string& adId);

    Notifications _notify;
    bool _cachingEnabled = true;
    int _createdCount = 0;
    std::vector<std::string> _topAdIds, _leftAdIds, _bottomAdIds, _interstitialAdIds;
    std::map<std::string, std::shared_ptr<AdControlMeta>> _banners;
    std::map<std::string, int> _cacheCursor;
    std::map<std::string, std::vector<AdInterfacePtr>> _controlCache;
    std::shared_ptr<Platform::Xaml::Panel> _rootPanel, _parkingPanel, _adHost, _nativeHost;
    Platform::CoreWindow* _coreWindow = nullptr;
    Platform::CoreDispatcher* _dispatcher = nullptr;
    std::shared_ptr<Platform::Advertising::InterstitialAd> _interstitialAd;
    std::string _interstitialAdId;
    std::shared_ptr<Platform::Advertising::NativeAdsManagerV2> _nativeAdsManager;
    std::string _nativeAdId;
};

}  // namespace cocos2d
