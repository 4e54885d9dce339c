/*
 * Runs logins and shares through the social client and reports how they end. Dialog work needs a
 * configured client and goes through post, while reading or clearing the cache needs only a client
 * that could be opened. A session's outcome ends in updateSession, which gives the social manager
 * state 5 or 6; a share's outcome is raised as a global event. The true that openSession, login
 * and share return says nothing about success.
 */
#include "app/social/UserConnectControls.h"

#include <list>

#include "CoreWindow.h"
#include "RedirectParameters.h"
#include "ScopesText.h"
#include "SocialClient.h"
#include "app/ads/XamlAdControls.h"
#include "base/Log.h"
#include "services/AppManager.h"
#include "services/GlobalEventHub.h"
#include "social/SocialBases.h"

namespace cocos2d {

using QvApp::Social::SocialClient;
using QvApp::Social::socialClient;

namespace {

// The client when it can run the dialogs: the module opened and an app id and web host set.
SocialClient* configuredClient() {
    SocialClient* client = socialClient();
    return client && client->isConfigured() ? client : nullptr;
}

}  // namespace

UserConnectControls* UserConnectControls::getInstance() {
    static UserConnectControls* instance = new UserConnectControls();
    return instance;
}

// Queues the work on the core window's dispatcher when there is a window; otherwise the work runs
// on the calling thread before post returns, so callers must cope with both orders.
void UserConnectControls::post(std::function<void()> work) {
    if (Platform::CoreWindow* window = XamlAdControls::getInstance()->getCoreWindow())
        window->dispatcher().runAsync(Platform::CoreDispatcherPriority::Normal, std::move(work));
    else
        work();
}

bool UserConnectControls::openSession(const std::string& scopes) {
    SocialClient* client = configuredClient();
    if (!client) {
        cocos2d::log("UserConnectControls::openSession: no social app id and web host are configured; the login fails");
        // Reported like any other failed login, so the manager gets state 6 although no dialog
        // opened; here that happens before openSession returns.
        updateSession(scopes, false);
        return true;
    }
    // The captured this stays valid because the instance is never deleted; scopes is copied
    // because the login can outlast this call.
    post([this, client, scopes] { client->login(scopes, [this, scopes](bool ok) { updateSession(scopes, ok); }); });
    return true;
}

bool UserConnectControls::login() {
    SocialClient* client = configuredClient();
    if (!client) {
        cocos2d::log("UserConnectControls::login: no social app id and web host are configured; nothing is sent");
        return true;
    }
    post([client] { client->loginAndFetchProfile(LoginScopes); });
    return true;
}

bool UserConnectControls::share(const std::string& appId, const std::string& href) {
    // Raises 0 for a posted share and -1 for any other end, including a client that is not
    // configured.
    auto raise = [](bool ok) {
        QvApp::Common::GlobalEventHub::getInstance()->executeEvent(QvApp::Common::GlobalEvent::ShareOutcome,
                                                                   ok ? 0 : -1);
    };
    SocialClient* client = configuredClient();
    if (!client) {
        cocos2d::log("UserConnectControls::share: no social app id and web host are configured; the share fails");
        raise(false);
        return true;
    }
    post([client, appId, href, raise] { client->openShareDialog(appId, href, raise); });
    return true;
}

std::string UserConnectControls::getCachedAccessToken(const std::string& scopes) {
    SocialClient* client = socialClient();
    return client ? client->readCachedAccessToken(scopes) : std::string();
}

bool UserConnectControls::clearSessionCache(const std::string& scopes) {
    SocialClient* client = socialClient();
    return client && client->clearSessionInfo(scopes);
}

void UserConnectControls::updateSession(const std::string& scopes, bool ok) {
    const std::list<std::string> permissions = QvApp::Social::splitScopes(scopes);
    auto* manager = QvApp::Services::AppManager::get()->getFacebookManagerInstance();
    if (!manager) {
        cocos2d::log("UserConnectControls::updateSession: no social manager is registered");
        return;
    }
    SocialClient* client = socialClient();
    if (ok && client) {
        // The login hands over only true or false, so the token and its expiry are read back from
        // the cache under the same scopes text.
        const std::string token = client->readCachedAccessToken(scopes);
        const auto expiry = QvApp::Social::RedirectParameters::decimal64(client->readCachedExpiry(scopes));
        // Both are needed: an empty token, or an expiry that is not a whole decimal, such as
        // "12x", falls through to state 6.
        if (!token.empty() && expiry) {
            manager->updateSessionState(5, permissions, token, *expiry);
            return;
        }
        cocos2d::log("UserConnectControls::updateSession: the cached token went missing; the login fails");
    }
    manager->updateSessionState(6, permissions, nullptr);
}

}  // namespace cocos2d
