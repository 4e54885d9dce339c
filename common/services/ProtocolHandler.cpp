/*
 * Sends a link to the registered handlers that match it and, when none matches, to a fixed set of
 * built-in routes. Registration parses a URI once and stores it with its handler; execute parses
 * the incoming link, tries the matching handlers, then branches on scheme and host to the
 * navigator, the store page or the platform's launcher. claims applies the same matching without
 * running a handler.
 */
#include "services/ProtocolHandler.h"

#include "base/Log.h"
#include "services/AppManager.h"
#include "services/Navigator.h"
#include "services/PlatformInteropBase.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Common {

const std::string ProtocolHandler::GoHome = "appprotocol://home";
const std::string ProtocolHandler::PlayNow = "appprotocol://page?id=PlayGroundPage&type=play";
const std::string ProtocolHandler::HomePageMoreApps = "appprotocol://moreapps";
const std::string ProtocolHandler::RateUs = "appprotocol://rateus";

ProtocolHandler* ProtocolHandler::getInstance() {
    static ProtocolHandler instance;
    return &instance;
}

void ProtocolHandler::registerwithProtocolHandler(const std::string& uri, Handler handler) {
    _handlers.push_back(Route{uri, Url(uri), std::move(handler)});
}

// Clearing from inside a handler does not stop the execute in progress, which walks its own copy
// of the routes.
void ProtocolHandler::unregisterAll() { _handlers.clear(); }

namespace {
std::string lower(std::string s) { return Utilities::tolower(s); }

// "page" and "scene" links both open pages through the navigator: they are one route.
std::string routeHost(const Url& url) {
    std::string host = lower(url.getHostName());
    return host == "scene" ? "page" : host;
}
}  // namespace

bool ProtocolHandler::matches(const std::string& registered, const std::string& uri) {
    return matches(Url(registered), Url(uri));
}

bool ProtocolHandler::matches(const Url& want, const Url& got) {
    if (lower(want.getProtocol()) != lower(got.getProtocol()) || routeHost(want) != routeHost(got))
        return false;
    // Paths are compared only for URIs without a scheme; with one, scheme, host and parameters
    // decide.
    if (want.getProtocol().empty() && want.getPath() != got.getPath()) return false;
    // The check runs one way: registered "id=A&type=play" matches a link with
    // "id=A&type=play&x=1", but not one with only "id=A".
    for (const auto& p : want.getParams())
        if (!got.hasParam(p.first) || got.getParam(p.first) != p.second) return false;
    return true;
}

// Skips empty handlers just as execute does, so both agree on which links are taken.
bool ProtocolHandler::claims(const std::string& uri) const {
    const Url link(uri);
    for (const Route& route : _handlers)
        if (route.handler && matches(route.read, link)) return true;
    return false;
}

bool ProtocolHandler::execute(const std::string& uri) {
    // Copy: a handler may register further handlers.
    const std::vector<Route> handlers = _handlers;
    const Url link(uri);
    bool guarded = false;
    for (const Route& route : handlers) {
        if (!route.handler || !matches(route.read, link)) continue;
        guarded = true;
        // Handlers compare the URI they registered exactly, so they are given that very URI.
        if (route.handler(route.uri)) return true;
    }
    if (guarded) {
        // A link that belongs to a registered route never falls through to the built-in routes.
        cocos2d::log("ProtocolHandler::execute: the handlers of \"%s\" declined it", uri.c_str());
        return false;
    }

    const std::string scheme = lower(link.getProtocol());
    const std::string host = lower(link.getHostName());
    // "moreapps" has no branch here, so that link is handled only if a handler was registered for
    // it.
    if (scheme == "appprotocol") {
        if (host == "home") {
            Services::Navigator::navigateToHome();
            return true;
        }
        if (host == "page" || host == "scene") return Services::Navigator::navigateToUri(uri, link);
        if (host == "rateus") {
            auto* platform = Services::AppManager::get()->getPlatformInterop();
            return platform && platform->openStorePage("");
        }
    }
    if (scheme == "http" || scheme == "https") {
        auto* platform = Services::AppManager::get()->getPlatformInterop();
        // Without a platform, a web link falls through to the log line and false.
        if (platform) return platform->launchUri(uri);
    }
    cocos2d::log("ProtocolHandler::execute: nothing handles \"%s\"", uri.c_str());
    return false;
}

}  // namespace Common
}  // namespace QvApp
