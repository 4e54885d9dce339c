/*
 * Wraps the SDK banner as the control's child and passes its errors on as AdError. The SDK's event
 * is subscribed to in addAdError, so no SDK error is forwarded before a handler has been added.
 */
#include "app/ads/PubCenterAdControl.h"

namespace cocos2d {

PubCenterAdControl::PubCenterAdControl(Platform::CoreDispatcher* dispatcher)
    : _sdk(std::make_shared<Platform::Advertising::AdControl>(dispatcher)) {
    Append(_sdk);
}

PubCenterAdControl::~PubCenterAdControl() {
    _sdk->ErrorOccurred.clear();
    _adError.clear();
}

Platform::EventToken PubCenterAdControl::addAdError(AdErrorHandler handler) {
    // This control owns the SDK banner, so a strong pointer in the banner's handler would form a
    // cycle. A shared_ptr must already hold the control here; otherwise the weak pointer is empty
    // and errors are dropped.
    std::weak_ptr<UIElement> weak = weak_from_this();
    _sdkErrorToken = _sdk->ErrorOccurred.add(
        [weak](Platform::Advertising::AdControl& sender, const Platform::Advertising::AdErrorEventArgs& args) {
            if (auto self = std::static_pointer_cast<PubCenterAdControl>(weak.lock())) self->raiseAdError(sender, args);
        });
    return _adError.add(std::move(handler));
}

void PubCenterAdControl::removeAdError(Platform::EventToken token) {
    _sdk->ErrorOccurred.remove(_sdkErrorToken);
    _adError.remove(token);
}

void PubCenterAdControl::raiseAdError(Platform::Advertising::AdControl&,
                                      const Platform::Advertising::AdErrorEventArgs& args) {
    AdAdapterErrorEventArgs out{args.ErrorCode, args.ErrorMessage};
    // Keeps the control alive if a handler drops the last other reference during the raise.
    auto keep = shared_from_this();
    _adError.raise(*this, out);
}

}  // namespace cocos2d
