#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AdAdapterErrorEventArgs.h"
#include "Event.h"
#include "XamlElements.h"

namespace cocos2d {

// What the ad controller asks of every banner control, whatever its network. A control is a XAML
// grid; it loads its first ad once it is in the page and reports every failure through AdError.
class AdInterface {
public:
    using AdErrorHandler = std::function<void(AdInterface& sender, const AdAdapterErrorEventArgs&)>;

    virtual ~AdInterface() = default;

    virtual std::string AdId() const = 0;
    virtual void setAdId(const std::string& value) = 0;
    virtual std::string AdUnitId() const = 0;
    virtual void setAdUnitId(const std::string& value) = 0;
    virtual std::string ApplicationId() const = 0;
    virtual void setApplicationId(const std::string& value) = 0;
    virtual bool AutoRefreshEnabled() const = 0;
    virtual void setAutoRefreshEnabled(bool value) = 0;
    virtual int RefreshIntervalSeconds() const = 0;
    virtual void setRefreshIntervalSeconds(int value) = 0;
    virtual int AdWidth() const = 0;
    virtual void setAdWidth(int value) = 0;
    virtual int AdHeight() const = 0;
    virtual void setAdHeight(int value) = 0;

    virtual Platform::EventToken addAdError(AdErrorHandler handler) = 0;
    virtual void removeAdError(Platform::EventToken token) = 0;

    virtual void resumeAd() = 0;
    virtual void stopAd() = 0;
    virtual void loadAd() = 0;

    // The control as an element of the page.
    virtual std::shared_ptr<Platform::Xaml::UIElement> element() = 0;
};

using AdInterfacePtr = std::shared_ptr<AdInterface>;

}  // namespace cocos2d
