#pragma once

#include <functional>
#include <string>

namespace Platform {
namespace Advertising {

// The ad SDK's controls as the program sees them: a placement is asked for an ad and answers,
// later, with AdRefreshed (an ad is ready) or ErrorOccurred (with the SDK's error code).
// This machine reaches no ad service, so every request ends in ErrorOccurred("NoAdAvailable"),
// reported through the dispatcher the control was created with (the UI thread).
class AdPlacement {
public:
    enum class Kind { Banner, Interstitial, Video, Native };

    AdPlacement(Kind kind, std::string applicationId, std::string adUnitId, float width, float height);

    std::function<void()> AdRefreshed;
    std::function<void(const std::string& errorCode)> ErrorOccurred;
    std::function<void()> Completed;
    std::function<void()> Cancelled;

    // Asks the service for an ad; the answer comes back through `post` (the UI dispatcher).
    void requestAd(const std::function<void(std::function<void()>)>& post);
    void show() { _visible = true; }
    void hide() { _visible = false; }
    bool isVisible() const { return _visible; }

    Kind kind() const { return _kind; }
    const std::string& adUnitId() const { return _adUnitId; }

private:
    Kind _kind;
    std::string _applicationId;
    std::string _adUnitId;
    float _width;
    float _height;
    bool _visible = false;
};

}  // namespace Advertising
}  // namespace Platform
