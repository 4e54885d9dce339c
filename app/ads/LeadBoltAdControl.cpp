/*
 * Requests the network's script and, once that succeeds, shows a page that loads the same script
 * by its address, so the answer's body is not used. The request thus only establishes that the
 * server answers before the page is shown.
 */
#include "app/ads/LeadBoltAdControl.h"

#include "DeviceIdentity.h"
#include "app/ads/AdSettings.h"

namespace cocos2d {

namespace {
std::string scriptAddress() {
    const AdSettings& settings = AdSettings::current();
    const std::string host = settings.host("leadbolt");
    if (host.empty()) return {};
    return host + "/show_app_ad.js?section_id=" + Platform::escapeUriComponent(settings.leadboltSectionId);
}
}  // namespace

std::string LeadBoltAdControl::getAdRequestUrl() { return scriptAddress(); }

std::shared_ptr<AdResponseSchema> LeadBoltAdControl::parseAdResponse(const Platform::HttpResponse&,
                                                                     const std::string&) {
    auto record = std::make_shared<AdResponseSchema>();
    // The address sits inside a quoted attribute, hence the HTML escaping on top of the URI
    // escaping of the section id.
    const std::string script =
        "<script type=\"text/javascript\" src=\"" + Platform::escapeHtml(scriptAddress()) + "\"></script>";
    record->Html = fill(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/><title>ads</title>%s</head>\n<body>\n</body>\n</html>",
        {script});
    record->RefreshInterval = 30;
    record->HasAd = true;
    return record;
}

}  // namespace cocos2d
