/*
 * Ad requests are counted or recorded here and then, while the no-ad switch is on, answered with
 * an error through the dispatcher. The answer holds the ad object weakly, so an ad dropped before
 * the queue runs raises nothing. With the switch off a request leaves only its record, and events
 * come from whoever raises them.
 */
#include "AdSdk.h"

#include <atomic>
#include <utility>

#include "CoreDispatcher.h"

namespace Platform {
namespace Advertising {

namespace {
std::atomic<bool> noAd{true};

const AdErrorEventArgs& noAdError() {
    static const AdErrorEventArgs args{"NoAdAvailable", "No ad available"};
    return args;
}

// Without a dispatcher the work runs at once, so ErrorOccurred is raised before the request call
// returns.
void post(CoreDispatcher* dispatcher, std::function<void()> work) {
    if (dispatcher)
        dispatcher->runAsync(CoreDispatcherPriority::Normal, std::move(work));
    else
        work();
}
}  // namespace

bool answersNoAd() { return noAd; }
void setAnswersNoAd(bool on) { noAd = on; }

AdControl::AdControl(CoreDispatcher* dispatcher) : _dispatcher(dispatcher) {
    // In the page it asks for its first ad by itself.
    Loaded = [](Xaml::UIElement& self) { static_cast<AdControl&>(self).Refresh(); };
}

// Suspension is tested twice: here, where a suspended banner does not even count the request, and
// again at delivery, since Suspend() may come while the answer is queued.
void AdControl::Refresh() {
    if (_suspended) return;
    ++_requests;
    if (!answersNoAd()) return;
    std::weak_ptr<UIElement> weak = weak_from_this();
    post(_dispatcher, [weak]() {
        if (auto self = std::static_pointer_cast<AdControl>(weak.lock()); self && !self->_suspended)
            self->ErrorOccurred.raise(*self, noAdError());
    });
}

InterstitialAd::InterstitialAd(CoreDispatcher* dispatcher) : _dispatcher(dispatcher) {}

void InterstitialAd::RequestAd(AdType type, const std::string& applicationId, const std::string& adUnitId) {
    _type = type;
    _applicationId = applicationId;
    _adUnitId = adUnitId;
    if (!answersNoAd()) return;
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    post(_dispatcher, [weak]() {
        if (auto self = weak.lock()) self->ErrorOccurred.raise(*self, noAdError());
    });
}

NativeAdsManagerV2::NativeAdsManagerV2(CoreDispatcher* dispatcher, std::string applicationId, std::string adUnitId)
    : _dispatcher(dispatcher), _applicationId(std::move(applicationId)), _adUnitId(std::move(adUnitId)) {}

void NativeAdsManagerV2::RequestAd() {
    ++_requests;
    if (!answersNoAd()) return;
    std::weak_ptr<NativeAdsManagerV2> weak = weak_from_this();
    post(_dispatcher, [weak]() {
        if (auto self = weak.lock()) self->ErrorOccurred.raise(*self, noAdError());
    });
}

}  // namespace Advertising
}  // namespace Platform
