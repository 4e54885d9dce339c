#include "AdSdk.h"

#include <utility>

namespace Platform {
namespace Advertising {

AdPlacement::AdPlacement(Kind kind, std::string applicationId, std::string adUnitId, float width, float height)
    : _kind(kind), _applicationId(std::move(applicationId)), _adUnitId(std::move(adUnitId)), _width(width),
      _height(height) {}

void AdPlacement::requestAd(const std::function<void(std::function<void()>)>& post) {
    // No ad service is reachable from here: the request fails as an unfilled one does.
    post([this]() {
        if (ErrorOccurred) ErrorOccurred("NoAdAvailable");
    });
}

}  // namespace Advertising
}  // namespace Platform
