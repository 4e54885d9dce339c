/*
 * Requests a banner and reads the XML answer into a record. readAnswer separates two failures:
 * text that is not XML gives null, which parseAdResponse turns into an exception and the base
 * class into AdError, while XML without a usable ad gives a record with HasAd false, raised as
 * NoFill. Only an answer with both htmlString and clickurl becomes an ad page.
 */
#include "app/ads/MobFoxAdControl.h"

#include <pugixml.hpp>

#include "DebugOutput.h"
#include "DeviceIdentity.h"
#include "XmlText.h"
#include "app/ads/AdSettings.h"

namespace cocos2d {

std::string MobFoxAdControl::getAdRequestUrl() {
    const std::string host = AdSettings::current().host("mobfox");
    if (host.empty()) return {};
    return fill(host + "/request.php?rt=api&r_type=banner&adspace_width=%d&adspace_height=%d&s=%s&v=%s&u=%s&i=%s&m=%s",
                {std::to_string(AdWidth()), std::to_string(AdHeight()), Platform::escapeUriComponent(AdUnitId()), "3.0",
                 userAgent(), Platform::escapeUriComponent(getIpAddress()), "live"});
}

std::shared_ptr<AdResponseSchema> MobFoxAdControl::parseAdResponse(const Platform::HttpResponse&,
                                                                   const std::string& body) {
    auto record = readAnswer(body);
    if (!record) throw std::runtime_error("not XML");
    return record;
}

std::shared_ptr<AdResponseSchema> MobFoxAdControl::readAnswer(const std::string& body) {
    pugi::xml_document doc;
    if (!doc.load_buffer(body.data(), body.size())) return nullptr;
    auto record = std::make_shared<AdResponseSchema>();
    auto first = [&](const char* name) { return Platform::xmlFirstDescendant(doc, name); };
    pugi::xml_node request = first("request");
    pugi::xml_attribute type = request ? request.attribute("type") : pugi::xml_attribute();
    // Empty pugixml handles test false, so a missing request element and a missing type both end
    // here.
    if (!request || !type) {
        Platform::outputDebugString("MobFoxAdControl: the answer names no ad type; no ad\n");
        return record;
    }
    // The comparison is case-sensitive; another type goes on to the element checks below.
    if (std::string(type.value()) == "noAd") return record;
    pugi::xml_node html = first("htmlString");
    pugi::xml_node click = first("clickurl");
    pugi::xml_node refresh = first("refresh");
    if (!html || !click) return record;
    record->Html = page(Platform::xmlInnerText(html));
    record->ClickUrl = Platform::xmlInnerText(click);
    // No refresh element means 30; one that holds no number gives 0 through parseInt, and "45"
    // gives 45.
    record->RefreshInterval = refresh ? parseInt(Platform::xmlInnerText(refresh)) : 30;
    record->HasAd = true;
    return record;
}

std::string MobFoxAdControl::page(const std::string& html) {
    return fill(pageStart() + fixedViewport() + headEnd() + "%s" + overflowScript(true) + pageEnd(), {html});
}

}  // namespace cocos2d
