/*
 * Builds the AdIquity request address and turns a non-empty answer body into an ad page through
 * MMediaAdControl::bodyPage; the base class does the sending and showing.
 */
#include "app/ads/AdIquityAdControl.h"

#include "DeviceIdentity.h"
#include "app/ads/AdSettings.h"
#include "app/ads/MMediaAdControl.h"

namespace cocos2d {

std::string AdIquityAdControl::getAdRequestUrl() {
    const AdSettings& settings = AdSettings::current();
    const std::string host = settings.host("adiquity");
    if (host.empty()) return {};
    const std::string zone = Platform::escapeUriComponent(settings.adiquityZoneId);
    const std::string hashed = getHashedDeviceId();
    // The values fill the slots strictly in order, so zone and hashed are listed twice.
    // userAgent() is already escaped when stored; escaping it again would turn each % into %25.
    return fill(host +
                    "/mapi?X-ADQ-pazid=%s&Content-Type=%s&pazid=%s&ua=%s&ip=%s&app=%s&hwid=%s&odin=%s&plat=%s&app_pkg=%s"
                    "&app_name=%s&api=%s",
                {zone, "application/x-www-form-urlencoded", zone, userAgent(),
                 Platform::escapeUriComponent(getIpAddress()), "true", hashed, hashed, "windows",
                 "orlemay.brambletonlite", "brambleton", "1.7"});
}

std::shared_ptr<AdResponseSchema> AdIquityAdControl::parseAdResponse(const Platform::HttpResponse&,
                                                                     const std::string& body) {
    auto record = std::make_shared<AdResponseSchema>();
    // An empty body leaves HasAd false, which the base class raises as NoFill instead of AdError.
    if (body.empty()) return record;
    record->Html = MMediaAdControl::bodyPage(body);
    record->RefreshInterval = 30;
    record->HasAd = true;
    return record;
}

}  // namespace cocos2d
