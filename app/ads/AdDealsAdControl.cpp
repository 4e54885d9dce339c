/*
 * Builds the requests for one ad network and turns its answers into HTML pages. getAdRequestUrl()
 * makes the address and, while the stored install flag is not "true", also starts trackInstall(),
 * whose confirmed answer sets that flag. parseAdResponse() hands the body to readAnswer(), which
 * fills a record only for a usable campaign. The flag lives in the user's data store unless an
 * InstallStore has been set to stand in for it.
 */
#include "app/ads/AdDealsAdControl.h"

#include <rapidjson/document.h>

#include <mutex>

#include "DebugOutput.h"
#include "DeviceIdentity.h"
#include "app/ads/AdSettings.h"
#include "base/Log.h"
#include "platform/Application.h"
#include "services/AppManager.h"
#include "storage/DataStore.h"

namespace cocos2d {

namespace {

std::mutex storeMutex;
AdDealsAdControl::InstallStore& storeRef() {
    static AdDealsAdControl::InstallStore store;
    return store;
}

QvApp::Storage::DataStore* userStore() {
    auto* manager = QvApp::Services::AppManager::get()->getDataStoreManager();
    return manager ? manager->getUser() : nullptr;
}

std::string readInstallFlag() {
    {
        // The hook runs while storeMutex is held, so it must not call setInstallStore(), which
        // takes the same non-recursive lock. Without a hook the lock is dropped before the user
        // store is asked.
        std::lock_guard<std::mutex> lock(storeMutex);
        if (storeRef().get) return storeRef().get(AdDealsAdControl::kInstallTrackingKey);
    }
    auto* store = userStore();
    // With no user store the flag reads as empty, which counts as not yet tracked.
    return store ? store->getKey(AdDealsAdControl::kInstallTrackingKey) : std::string();
}

void writeInstallFlag(const std::string& value) {
    {
        std::lock_guard<std::mutex> lock(storeMutex);
        if (storeRef().set) return storeRef().set(AdDealsAdControl::kInstallTrackingKey, value);
    }
    if (auto* store = userStore()) store->setKey(AdDealsAdControl::kInstallTrackingKey, value, -1);
}

std::string languageCode() {
    auto* app = Application::getInstance();
    const char* code = app ? app->getCurrentLanguageCode() : nullptr;
    return code ? code : "";
}

}  // namespace

void AdDealsAdControl::setInstallStore(InstallStore store) {
    std::lock_guard<std::mutex> lock(storeMutex);
    storeRef() = std::move(store);
}

std::string AdDealsAdControl::getAdRequestUrl() {
    const AdSettings& settings = AdSettings::current();
    const std::string host = settings.host("addeals");
    // Without a host there is no ad request, and leaving before the next line means no tracking
    // call either.
    if (host.empty()) return {};
    // The flag is written only when an answer confirms, so an unconfirmed install is sent again
    // with the next request.
    if (readInstallFlag() != "true") trackInstall();
    using Platform::escapeUriComponent;
    // The values stand in the order of the %s marks; a 320 by 50 ad yields adsize=320x50.
    return fill(host +
                    "/addeals/rest/v2/campaigns/openapi?format=json&aid=%s&akey=%s&ctypeid=%s&advuid=%s&lang=%s"
                    "&country=%s&adsize=%sx%s&testing=0&usragent=%s",
                {escapeUriComponent(ApplicationId()), escapeUriComponent(AdUnitId()), "3",
                 escapeUriComponent(getAdvertisingId()), escapeUriComponent(languageCode()),
                 escapeUriComponent(Platform::DeviceIdentity::homeRegion(settings.homeRegion)),
                 std::to_string(AdWidth()), std::to_string(AdHeight()), userAgent()});
}

void AdDealsAdControl::trackInstall() {
    const std::string host = AdSettings::current().host("addeals");
    using Platform::escapeUriComponent;
    // The version key and value travel with their spaces encoded.
    const std::string url = host + "/addeals/tracking/add?advuid=" + escapeUriComponent(getAdvertisingId()) +
                            "&aid=" + escapeUriComponent(ApplicationId()) + "&akey=" + escapeUriComponent(AdUnitId()) +
                            "&usragent=" + userAgent() + "&oapiver%20=%202";
    // Its own client and cancellation: stopping the ad does not stop the tracking.
    auto client = std::make_shared<Platform::HttpClient>(dispatcher());
    auto cancellation = std::make_shared<Platform::CancellationTokenSource>();
    // The lambda holds the client and its cancellation, keeping both alive until the answer comes.
    // It does not capture `this`, so the control may be gone by then.
    client->getAsync(url, cancellation->token(), [client, cancellation](const Platform::HttpResponse& response) {
        if (response.isSuccessStatus() && confirmsInstall(response.body)) {
            cocos2d::log("AdDealsAdControl: installation tracking: success");
            writeInstallFlag("true");
        }
    });
}

// A plain text match: {"respcode":200} confirms, but with a space after the colon it does not.
bool AdDealsAdControl::confirmsInstall(const std::string& body) { return body.find("respcode\":200") != std::string::npos; }

std::shared_ptr<AdResponseSchema> AdDealsAdControl::parseAdResponse(const Platform::HttpResponse&,
                                                                    const std::string& body) {
    return readAnswer(body, AdWidth(), AdHeight());
}

std::shared_ptr<AdResponseSchema> AdDealsAdControl::readAnswer(const std::string& body, int width, int height) {
    auto record = std::make_shared<AdResponseSchema>();
    if (body.find("adimageurl") == std::string::npos || body.size() < 2) return record;
    // The campaign object is expected inside one character on each side: [{"a":1}] becomes
    // {"a":1}. Two campaigns in one array leave text after the first object, which is a parse
    // error and so gives no ad.
    const std::string inner = body.substr(1, body.size() - 2);
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(inner.c_str(), inner.size());
    auto member = [&](const char* name, std::string& out) {
        auto it = doc.FindMember(name);
        if (it == doc.MemberEnd() || !it->value.IsString()) return false;
        out = std::string(it->value.GetString(), it->value.GetStringLength());
        return true;
    };
    std::string image, link;
    // The order matters: member() calls FindMember(), which needs an object, so the parse and type
    // tests stand first.
    if (doc.HasParseError() || !doc.IsObject() || !member("adimageurl", image) || !member("adtrackinglink", link)) {
        Platform::outputDebugString("AdDealsAdControl: the campaign answer is not a campaign; no ad\n");
        return record;
    }
    using Platform::escapeHtml;
    const std::string closeImage = AdSettings::current().host("addealsAssets") + "/app/Resources/cancel_button.png";
    // The addresses sit inside quoted attributes, where a bare quote would end the value, hence
    // the escaping. The close image comes after the link and outside it, so a click there removes
    // the whole container and does not open the ad.
    const std::string fragment =
        "<div id=\"adcontainer\" style=\"position:relative;background-color : transparent;\"><a href=\"" +
        escapeHtml(link) + "\">" + "<img style=\"position:absolute;top:0;left:0;\" src=\"" + escapeHtml(image) +
        "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" >" + "</img>" +
        "</a><img onclick=\"myFunction()\" style=\"position:absolute;top:0;left:0;\" src=\"" + escapeHtml(closeImage) +
        "\"></img></div>" + "<script>" + "function myFunction() {" +
        "var element = document.getElementById(\"adcontainer\");" + "element.parentNode.removeChild(element);" +
        "}</script>";
    record->Html = fill(pageStart() + sizedViewport(width, height) + headEnd() +
                            "<body id=\"adBody\" style=\"text-align:center; margin:0; padding:0; overflow:hidden; "
                            "background-color: transparent;\">\n" +
                            "%s" + bodyEnd() + pageEnd(),
                        {fragment});
    record->RefreshInterval = 30;
    record->HasAd = true;
    return record;
}

}  // namespace cocos2d
