/*
 * Puts the control's unit id, size and hashed device id into the request address and wraps a
 * non-empty answer body in a centred page. An empty body gives a record without an ad, which the
 * base class raises as NoFill.
 */
#include "app/ads/MMediaAdControl.h"

#include "DeviceIdentity.h"
#include "app/ads/AdSettings.h"

namespace cocos2d {

std::string MMediaAdControl::getAdRequestUrl() {
    const std::string host = AdSettings::current().host("mmedia");
    if (host.empty()) return {};
    const std::string hashed = getHashedDeviceId();
    // The %d slots take ready text, since fill() treats %d and %s alike.
    return fill(host + "/getAd?apid=%s&auid=%s&ua=%s&hswd=%d&hsht=%d&hdid=%s",
                {Platform::escapeUriComponent(AdUnitId()), hashed, userAgent(), std::to_string(AdWidth()),
                 std::to_string(AdHeight()), hashed});
}

std::shared_ptr<AdResponseSchema> MMediaAdControl::parseAdResponse(const Platform::HttpResponse&,
                                                                   const std::string& body) {
    auto record = std::make_shared<AdResponseSchema>();
    if (body.empty()) return record;
    record->Html = bodyPage(body);
    record->RefreshInterval = 30;
    record->HasAd = true;
    return record;
}

std::string MMediaAdControl::bodyPage(const std::string& body) {
    // The body goes in as a value and not as part of the pattern, so a "%s" inside the ad's own
    // markup stays as it is.
    return fill(pageStart() + fixedViewport() + headEnd() + centredBody() + "%s" + bodyEnd() + overflowScript(false) +
                    pageEnd(),
                {body});
}

}  // namespace cocos2d
