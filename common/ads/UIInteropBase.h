#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "common/ads/AdsCoreSchema.h"
#include "common/ads/AdsLoaderBase.h"

namespace QvApp {
namespace Common {

// Who asked for an ad and whom to tell about it.
struct AdCallbacks {
    AdsLoaderBase* loader = nullptr;  // not owned
    AdCallback onLoaded = nullptr;
    AdCallback onComplete = nullptr;
    AdCallback onCancel = nullptr;
    AdCallback onError = nullptr;
};

// Ads and social work done by the app's UI side. The app implements the operations; the ad
// notifications below are common's: they find the ad's record and call its loader.
// The map is used from the render thread (create, dispose) and the UI thread (notifications), so
// every access holds its lock; a callback runs outside the lock. The table owns its records: a
// replaced, erased or finished record is freed (a callback works on copies taken under the lock).
class UIInteropBase {
public:
    virtual ~UIInteropBase() = default;

    virtual bool createAd(AdsCoreSchema* record, AdsLoaderBase* loader, AdCallback onLoaded, AdCallback onComplete,
                          AdCallback onCancel, AdCallback onError) = 0;
    virtual bool disposeAd(std::string adId, std::string provider, std::string adType) = 0;
    virtual bool showAds(std::string adId, std::string provider, std::string adType) = 0;
    virtual bool hideAds(std::string adId, std::string provider, std::string adType) = 0;

    virtual bool onAdLoaded(std::string adId) { return notify(adId, &AdCallbacks::onLoaded, false); }
    virtual bool onAdError(std::string adId) { return notify(adId, &AdCallbacks::onError, true); }
    virtual bool onAdComplete(std::string adId) { return notify(adId, &AdCallbacks::onComplete, true); }
    virtual bool onAdCancel(std::string adId) { return notify(adId, &AdCallbacks::onCancel, true); }

    virtual bool login(std::string /*text*/) { return true; }
    virtual bool onLoginSuccess(std::string /*text*/) { return true; }
    virtual bool onLoginError(std::string /*text*/) { return true; }
    virtual bool share(std::string /*a*/, std::string /*b*/) { return true; }
    virtual bool onShareSuccess(std::string /*text*/) { return true; }
    virtual bool onShareError(std::string /*text*/) { return true; }
    virtual bool removeAdHost() { return true; }

    // Other names of the notifications.
    bool notifyAdLoaded(std::string adId) { return onAdLoaded(adId); }
    bool notifyAdError(std::string adId) { return onAdError(adId); }
    bool notifyAdComplete(std::string adId) { return onAdComplete(adId); }
    bool notifyAdCancel(std::string adId) { return onAdCancel(adId); }

protected:
    // An earlier record of the same id is replaced and freed.
    void setAdCallbacks(const std::string& adId, std::unique_ptr<AdCallbacks> record) {
        std::lock_guard<std::mutex> lock(_adCallbacksMutex);
        _adCallbacks[adId] = std::move(record);
    }
    void eraseAdCallbacks(const std::string& adId) {
        std::lock_guard<std::mutex> lock(_adCallbacksMutex);
        _adCallbacks.erase(adId);
    }

private:
    bool notify(const std::string& adId, AdCallback AdCallbacks::*which, bool erase) {
        AdsLoaderBase* loader = nullptr;
        AdCallback callback = nullptr;
        {
            std::lock_guard<std::mutex> lock(_adCallbacksMutex);
            auto it = _adCallbacks.find(adId);
            if (it == _adCallbacks.end() || !it->second) return false;
            loader = it->second->loader;
            callback = (*it->second).*which;
            if (erase) _adCallbacks.erase(it);
        }
        if (loader && callback) (loader->*callback)(adId);
        return true;
    }

    std::mutex _adCallbacksMutex;
    std::map<std::string, std::unique_ptr<AdCallbacks>> _adCallbacks;
};

}  // namespace Common
}  // namespace QvApp
