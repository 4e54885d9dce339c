/*
 * Asks SuperAwesome whether it has an ad for the unit and, if so, builds a page whose script tag
 * loads the network's script. The answer serves only for that yes or no; none of its text reaches
 * the page.
 */
#include "app/ads/SuperAwesomeAdControl.h"

#include "DeviceIdentity.h"
#include "app/ads/AdSettings.h"

namespace cocos2d {

std::string SuperAwesomeAdControl::getAdRequestUrl() {
    const std::string host = AdSettings::current().host("superawesome");
    if (host.empty()) return {};
    return fill(host + "/v2/ad/%s?sdkVersion=%s&keywords=websdk&test=false",
                {Platform::escapeUriComponent(AdUnitId()), "web_2.0"});
}

std::shared_ptr<AdResponseSchema> SuperAwesomeAdControl::parseAdResponse(const Platform::HttpResponse&,
                                                                         const std::string& body) {
    auto record = std::make_shared<AdResponseSchema>();
    // A plain text search, not a JSON parse: click_url anywhere in the body counts as an ad.
    if (body.find("click_url") == std::string::npos) return record;
    const std::string host = AdSettings::current().host("superawesome");
    const std::string script =
        "<script type=\"text/javascript\" src=\"" +
        Platform::escapeHtml(fill(host + "/v2/ad.js?placement=%s", {Platform::escapeUriComponent(AdUnitId())})) +
        "\"></script>";
    // The tag goes in as a value, so percent signs in the escaped unit id are not read as
    // placeholders.
    record->Html = fill(pageStart() + sizedViewport(Width, Height) + "%s" + headEnd() + centredBody() + bodyEnd() +
                            overflowScript(false) + pageEnd(),
                        {script});
    record->RefreshInterval = 30;
    record->HasAd = true;
    return record;
}

}  // namespace cocos2d
