/*
 * Asks the configured server for the unit id's ad and puts the answer's body inside a page without
 * margins. There is no no-ad case: whatever body comes with status 200, even an empty one, sets
 * HasAd and is shown.
 */
#include "app/ads/RavIrizeAdControl.h"

#include "DeviceIdentity.h"
#include "app/ads/AdSettings.h"

namespace cocos2d {

std::string RavIrizeAdControl::getAdRequestUrl() {
    const std::string host = AdSettings::current().host("ravirize");
    if (host.empty()) return {};
    // The unit id is one path segment; escaping keeps a "/" in it from adding another.
    return fill(host + "/ads/ravirize/%s", {Platform::escapeUriComponent(AdUnitId())});
}

std::shared_ptr<AdResponseSchema> RavIrizeAdControl::parseAdResponse(const Platform::HttpResponse&,
                                                                     const std::string& body) {
    auto record = std::make_shared<AdResponseSchema>();
    record->Html = fill(pageStart() + fixedViewport() + headEnd() + "<body style=\"margin:0px; padding: 0px;\">" +
                            "%s\n" + "</body>" + pageEnd(),
                        {body});
    record->RefreshInterval = 30;
    record->HasAd = true;
    return record;
}

}  // namespace cocos2d
