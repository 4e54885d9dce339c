#pragma once

// The ad SDK's controls as the program sees them: a banner (AdControl), a full-screen ad
// (InterstitialAd) and native ads (NativeAdsManagerV2). This machine reaches no ad service: while
// `answersNoAd()` holds (always, in the program) every request ends in the error "NoAdAvailable",
// raised through the UI dispatcher. Tests turn that off and raise the events themselves.

#include <memory>
#include <string>

#include "Event.h"
#include "XamlElements.h"

namespace Platform {

class CoreDispatcher;

namespace Advertising {

bool answersNoAd();
void setAnswersNoAd(bool on);

struct AdErrorEventArgs {
    std::string ErrorCode;  // the name of the SDK's error code, such as "NoAdAvailable"
    std::string ErrorMessage;
};

class AdControl : public Xaml::UIElement {
public:
    explicit AdControl(CoreDispatcher* dispatcher);

    std::string ApplicationId;
    std::string AdUnitId;
    bool IsAutoRefreshEnabled = true;
    int AutoRefreshIntervalInSeconds = 60;

    Event<AdControl&, const AdErrorEventArgs&> ErrorOccurred;

    void Suspend() { _suspended = true; }
    void Resume() { _suspended = false; }
    bool isSuspended() const { return _suspended; }
    // Asks the service for an ad now.
    void Refresh();
    int requestCount() const { return _requests; }

private:
    CoreDispatcher* _dispatcher;
    bool _suspended = false;
    int _requests = 0;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    enum class AdType { Video = 0, Display = 1 };
    static constexpr int kReady = 1;

    explicit InterstitialAd(CoreDispatcher* dispatcher);

    Event<InterstitialAd&> AdReady;
    Event<InterstitialAd&> Completed;
    Event<InterstitialAd&> Cancelled;
    Event<InterstitialAd&, const AdErrorEventArgs&> ErrorOccurred;

    void RequestAd(AdType type, const std::string& applicationId, const std::string& adUnitId);
    int State() const { return _state; }
    void Show() { ++_shown; }
    void Close() { _closed = true; }

    // What was asked of it.
    AdType requestedType() const { return _type; }
    const std::string& applicationId() const { return _applicationId; }
    const std::string& adUnitId() const { return _adUnitId; }
    int shownCount() const { return _shown; }
    bool isClosed() const { return _closed; }
    void setState(int state) { _state = state; }

private:
    CoreDispatcher* _dispatcher;
    AdType _type = AdType::Display;
    std::string _applicationId, _adUnitId;
    int _state = 0;
    int _shown = 0;
    bool _closed = false;
};

class NativeAdV2 {
public:
    std::string IconImage;  // the icon's address, empty when the ad has none
    std::string Title;
    std::string Description;
    std::string CallToActionText;
    std::string SponsoredBy;

    void RegisterAdContainer(Xaml::UIElement* container) { _container = container; }
    Xaml::UIElement* registeredContainer() const { return _container; }

private:
    Xaml::UIElement* _container = nullptr;
};

class NativeAdsManagerV2 : public std::enable_shared_from_this<NativeAdsManagerV2> {
public:
    NativeAdsManagerV2(CoreDispatcher* dispatcher, std::string applicationId, std::string adUnitId);

    Event<NativeAdsManagerV2&, std::shared_ptr<NativeAdV2>> AdReady;
    Event<NativeAdsManagerV2&, const AdErrorEventArgs&> ErrorOccurred;

    void RequestAd();
    const std::string& applicationId() const { return _applicationId; }
    const std::string& adUnitId() const { return _adUnitId; }
    int requestCount() const { return _requests; }

private:
    CoreDispatcher* _dispatcher;
    std::string _applicationId, _adUnitId;
    int _requests = 0;
};

}  // namespace Advertising
}  // namespace Platform
