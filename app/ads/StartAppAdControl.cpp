/*
 * Asks StartApp for an ad and takes the whole body of the answer as the page to show, without
 * parsing it.
 */
#include "app/ads/StartAppAdControl.h"

#include "DeviceIdentity.h"
#include "app/ads/AdSettings.h"

namespace cocos2d {

std::string StartAppAdControl::getAdRequestUrl() {
    const std::string host = AdSettings::current().host("startapp");
    if (host.empty()) return {};
    return fill(host + "/c2s/1.3/htmlads?sdkType=%s&sdkVersion=%s&partner=%s&prod=%s&adw=%d&adh=%d",
                {"10", "1.0.0", Platform::escapeUriComponent(ApplicationId()), Platform::escapeUriComponent(AdUnitId()),
                 std::to_string(AdWidth()), std::to_string(AdHeight())});
}

std::shared_ptr<AdResponseSchema> StartAppAdControl::parseAdResponse(const Platform::HttpResponse&,
                                                                     const std::string& body) {
    auto record = std::make_shared<AdResponseSchema>();
    // An empty body is the one case treated as no ad: the record goes back before HasAd is set.
    // Any other text counts as an ad.
    if (body.empty()) return record;
    record->Html = body;
    record->RefreshInterval = 30;
    record->HasAd = true;
    return record;
}

}  // namespace cocos2d
