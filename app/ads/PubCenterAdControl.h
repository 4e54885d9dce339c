/*
 * Adapts the SDK's banner to AdInterface. Apart from AdId, the properties are read from and
 * written to the SDK object directly, so there is no second copy to keep in step. Loading,
 * stopping and resuming map to the SDK's own calls, and its errors are raised again with this
 * control as the sender. Instances must be owned by a shared_ptr, since element() and
 * raiseAdError() call shared_from_this().
 */
#pragma once

#include "AdInterface.h"
#include "AdSdk.h"
#include "XamlElements.h"

namespace cocos2d {

// The Microsoft banner: a grid holding the SDK's banner, which loads and refreshes by itself.
// The SDK's errors leave as AdError with the SDK's code name.
class PubCenterAdControl : public Platform::Xaml::Grid, public AdInterface {
public:
    explicit PubCenterAdControl(Platform::CoreDispatcher* dispatcher);
    ~PubCenterAdControl() override;

    // Held only here; the SDK banner is not told this id.
    std::string AdId() const override { return _adId; }
    void setAdId(const std::string& v) override { _adId = v; }
    std::string AdUnitId() const override { return _sdk->AdUnitId; }
    void setAdUnitId(const std::string& v) override { _sdk->AdUnitId = v; }
    std::string ApplicationId() const override { return _sdk->ApplicationId; }
    void setApplicationId(const std::string& v) override { _sdk->ApplicationId = v; }
    bool AutoRefreshEnabled() const override { return _sdk->IsAutoRefreshEnabled; }
    void setAutoRefreshEnabled(bool v) override { _sdk->IsAutoRefreshEnabled = v; }
    int RefreshIntervalSeconds() const override { return _sdk->AutoRefreshIntervalInSeconds; }
    void setRefreshIntervalSeconds(int v) override { _sdk->AutoRefreshIntervalInSeconds = v; }
    // A fractional size is cut to a whole number: 320.9 reads back as 320.
    int AdWidth() const override { return static_cast<int>(_sdk->Width); }
    void setAdWidth(int v) override { _sdk->Width = v; }
    int AdHeight() const override { return static_cast<int>(_sdk->Height); }
    void setAdHeight(int v) override { _sdk->Height = v; }

    Platform::EventToken addAdError(AdErrorHandler handler) override;
    void removeAdError(Platform::EventToken token) override;

    void resumeAd() override { _sdk->Resume(); }
    void stopAd() override { _sdk->Suspend(); }
    void loadAd() override { _sdk->Refresh(); }
    std::shared_ptr<Platform::Xaml::UIElement> element() override { return shared_from_this(); }

    void raiseAdError(Platform::Advertising::AdControl& sender, const Platform::Advertising::AdErrorEventArgs& args);
    // The reference lives only as long as the banner, so do not keep it beyond this control.
    Platform::Advertising::AdControl& sdkControl() { return *_sdk; }

private:
    // Created in the constructor and not replaced afterwards, so the accessors use it without a
    // null check.
    std::shared_ptr<Platform::Advertising::AdControl> _sdk;
    std::string _adId;
    Platform::Event<AdInterface&, const AdAdapterErrorEventArgs&> _adError;
    Platform::EventToken _sdkErrorToken = 0;
};

}  // namespace cocos2d
