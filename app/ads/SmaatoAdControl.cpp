/*
 * Asks Smaato for an image ad and turns its XML answer into an HTML page. The address is filled
 * from the control's ids and size. The answer goes through parseAdResponse to readAnswer, which
 * copies its texts into a record and builds the page last, once the record holds what the page
 * shows. Two kinds of failure stay apart: text that is not XML ends in an exception, while XML
 * without a usable ad gives a record with an error code.
 */
#include "app/ads/SmaatoAdControl.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "DebugOutput.h"
#include "DeviceIdentity.h"
#include "XmlText.h"
#include "app/ads/AdSettings.h"

namespace cocos2d {

using Platform::escapeHtml;
using Platform::xmlFirstDescendant;
using Platform::xmlInnerText;

std::string SmaatoAdControl::getAdRequestUrl() {
    const std::string host = AdSettings::current().host("smaato");
    // Without a configured host the address is empty, not one that starts at the path.
    if (host.empty()) return {};
    // The values follow the order of the placeholders. The ids are escaped here, but userAgent()
    // is already URL-escaped: a second pass would turn its percent signs into %25.
    return fill(host +
                    "/oapi/reqAd.jsp?adspace=%s&width=%d&height=%d&dimension=leaderformat=richmedia&pub=%s&beacon=true"
                    "&device=%s&response=xml",
                {Platform::escapeUriComponent(AdUnitId()), std::to_string(AdWidth()), std::to_string(AdHeight()),
                 Platform::escapeUriComponent(ApplicationId()), userAgent()});
}

std::shared_ptr<AdResponseSchema> SmaatoAdControl::parseAdResponse(const Platform::HttpResponse&,
                                                                   const std::string& body) {
    auto record = readAnswer(body, AdWidth(), AdHeight());
    if (!record) throw std::runtime_error("not XML");
    return record;
}

std::shared_ptr<AdResponseSchema> SmaatoAdControl::readAnswer(const std::string& body, int width, int height) {
    pugi::xml_document doc;
    if (!doc.load_buffer(body.data(), body.size())) return nullptr;
    auto record = std::make_shared<AdResponseSchema>();
    pugi::xml_node root = doc.document_element();
    // Returns through this helper happen before HasAd is set at the end.
    auto unknown = [&](const char* description) {
        record->ErrorCode = "unknown";
        record->ErrorDescription = description;
        return record;
    };
    pugi::xml_node statusNode = xmlFirstDescendant(root, "status");
    const std::string status = statusNode ? xmlInnerText(statusNode) : std::string();
    if (status.empty()) return unknown("unable to get status code in response");
    // An "error" status without an error element is not final: reading goes on and the answer is
    // judged by its ads node.
    if (status == "error") {
        if (pugi::xml_node error = xmlFirstDescendant(root, "error")) {
            record->ErrorCode = xmlInnerText(xmlFirstDescendant(error, "code"));
            record->ErrorDescription = xmlInnerText(xmlFirstDescendant(error, "desc"));
            return record;
        }
    }
    record->SessionId = xmlInnerText(xmlFirstDescendant(root, "sessionid"));
    pugi::xml_node ads = xmlFirstDescendant(root, "ads");
    if (!ads) return unknown("unable to get ads node in response");
    pugi::xml_node ad = xmlFirstDescendant(ads, "ad");
    if (!ad) return unknown("unable to get ad in response");
    record->ImageUrl = xmlInnerText(xmlFirstDescendant(ad, "link"));
    pugi::xml_node action = xmlFirstDescendant(ad, "action");
    // A missing action and an action without a target both end as a null attribute, so one test
    // covers them. A target that is present but empty passes it.
    pugi::xml_attribute target = action ? action.attribute("target") : pugi::xml_attribute();
    if (!target) {
        Platform::outputDebugString("SmaatoAdControl: the ad has no click address; no ad\n");
        return unknown("unable to get ad action in response");
    }
    record->ClickUrl = target.value();
    // The list is created only when there is at least one beacon; page tests the pointer before it
    // loops.
    if (pugi::xml_node beacons = xmlFirstDescendant(ad, "beacons"); beacons && xmlFirstDescendant(beacons, "beacon")) {
        record->Beacons = std::make_shared<std::vector<std::string>>();
        for (pugi::xml_node n = beacons.first_child(); n; n = Platform::xmlNextInSubtree(n, beacons))
            if (n.type() == pugi::node_element && std::string(n.name()) == "beacon")
                record->Beacons->push_back(xmlInnerText(n));
    }
    record->Html = page(*record, width, height);
    record->RefreshInterval = 30;
    record->HasAd = true;
    return record;
}

std::string SmaatoAdControl::page(const AdResponseSchema& record, int width, int height) {
    std::string beacons;
    if (record.Beacons)
        for (const auto& address : *record.Beacons)
            beacons += "<img src = \"" + escapeHtml(address) + "\" border=\"0\"" + "/>" + "\n";
    const std::string pattern = pageStart() + fixedViewport() + headEnd() + centredBody() + "<div>\n" +
                                "<a rel=\"nofollow\" href=\"%s\" target =\"_blank\"><img src=\"%s\" border=\"0\" "
                                "width=\"%d\" height=\"%d\"/>\n" +
                                "%s" + "</a>\n" + "</div>\n" + bodyEnd() + overflowScript(true) + pageEnd();
    // The beacon tags had their addresses escaped one by one, so they go in as they are; escaping
    // them here would show the markup as text.
    return fill(pattern, {escapeHtml(record.ClickUrl), escapeHtml(record.ImageUrl), std::to_string(width),
                          std::to_string(height), beacons});
}

}  // namespace cocos2d
