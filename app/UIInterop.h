#pragma once

#include <string>

#include "common/ads/UIInteropBase.h"

namespace QvApp {
namespace Common {

// Carries the framework's ad and social requests to the UI-thread controllers and their outcomes
// back. The ad-id table is common's (guarded there); a notification for an unknown id answers false.
class UIInterop : public UIInteropBase {
public:
    static UIInterop* getInstance();

    bool createAd(AdsCoreSchema* record, AdsLoaderBase* loader, AdCallback onLoaded, AdCallback onComplete,
                  AdCallback onCancel, AdCallback onError) override;
    bool disposeAd(std::string adId, std::string provider, std::string adType) override;
    bool showAds(std::string adId, std::string provider, std::string adType) override;
    bool hideAds(std::string adId, std::string provider, std::string adType) override;

    bool login(std::string text) override;
    bool onLoginSuccess(std::string text) override;
    bool onLoginError(std::string text) override;
    bool share(std::string first, std::string second) override;
    bool onShareSuccess(std::string text) override;
    bool onShareError(std::string text) override;
    bool removeAdHost() override;

    // The names the platform interop's social calls use.
    bool facebookLogin(std::string text) { return login(text); }
    bool facebookShare(std::string appId, std::string link) { return share(appId, link); }

private:
    // Has the ad controller report its outcomes here.
    UIInterop();
};

}  // namespace Common
}  // namespace QvApp
