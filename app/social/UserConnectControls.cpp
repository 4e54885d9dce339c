#include "app/social/UserConnectControls.h"

#include <list>

#include "CoreWindow.h"
#include "FacebookClient.h"
#include "RedirectParameters.h"
#include "ScopesText.h"
#include "app/ads/XamlAdControls.h"
#include "base/Log.h"
#include "services/AppManager.h"
#include "services/GlobalEventHub.h"
#include "social/SocialBases.h"

namespace cocos2d {

using QvApp::Social::FacebookClient;

UserConnectControls* UserConnectControls::getInstance() {
    static UserConnectControls* instance = new UserConnectControls();
    return instance;
}

void UserConnectControls::post(std::function<void()> work) {
    if (Platform::CoreWindow* window = XamlAdControls::getInstance()->getCoreWindow())
        window->dispatcher().runAsync(Platform::CoreDispatcherPriority::Normal, std::move(work));
    else
        work();
}

bool UserConnectControls::openSession(const std::string& scopes) {
    if (!FacebookClient::getInstance()->isConfigured()) {
        cocos2d::log("UserConnectControls::openSession: no social app id and web host are configured; the login fails");
        updateSession(scopes, false);
        return true;
    }
    post([this, scopes] {
        FacebookClient::getInstance()->login(scopes).then([this, scopes](pplx::task<bool> done) {
            bool ok = false;
            try {
                ok = done.get();
            } catch (...) {
                ok = false;
            }
            updateSession(scopes, ok);
        });
    });
    return true;
}

bool UserConnectControls::login() {
    if (!FacebookClient::getInstance()->isConfigured()) {
        cocos2d::log("UserConnectControls::login: no social app id and web host are configured; nothing is sent");
        return true;
    }
    post([] {
        FacebookClient* client = FacebookClient::getInstance();
        client->login(LoginScopes).then([client](pplx::task<bool> done) {
            try {
                if (done.get()) return client->fetchProfile();
            } catch (...) {
            }
            return pplx::task_from_result();
        });
    });
    return true;
}

bool UserConnectControls::share(const std::string& appId, const std::string& href) {
    auto raise = [](bool ok) {
        QvApp::Common::GlobalEventHub::getInstance()->executeEvent(QvApp::Common::GlobalEvent::ShareOutcome,
                                                                   ok ? 0 : -1);
    };
    if (!FacebookClient::getInstance()->isConfigured()) {
        cocos2d::log("UserConnectControls::share: no social app id and web host are configured; the share fails");
        raise(false);
        return true;
    }
    post([appId, href, raise] {
        FacebookClient::getInstance()->openShareDialog(appId, href).then([raise](pplx::task<bool> done) {
            bool ok = false;
            try {
                ok = done.get();
            } catch (...) {
                ok = false;
            }
            raise(ok);
        });
    });
    return true;
}

std::string UserConnectControls::getCachedAccessToken(const std::string& scopes) {
    return FacebookClient::getInstance()->readCachedAccessToken(scopes);
}

bool UserConnectControls::clearSessionCache(const std::string& scopes) {
    return FacebookClient::getInstance()->clearSessionInfo(scopes);
}

void UserConnectControls::updateSession(const std::string& scopes, bool ok) {
    const std::list<std::string> permissions = QvApp::Social::splitScopes(scopes);
    auto* manager = QvApp::Services::AppManager::get()->getFacebookManagerInstance();
    if (!manager) {
        cocos2d::log("UserConnectControls::updateSession: no social manager is registered");
        return;
    }
    if (ok) {
        FacebookClient* client = FacebookClient::getInstance();
        const std::string token = client->readCachedAccessToken(scopes);
        const auto expiry = QvApp::Social::RedirectParameters::decimal64(client->readCachedExpiry(scopes));
        if (!token.empty() && expiry) {
            manager->updateSessionState(5, permissions, token, *expiry);
            return;
        }
        cocos2d::log("UserConnectControls::updateSession: the cached token went missing; the login fails");
    }
    manager->updateSessionState(6, permissions, nullptr);
}

}  // namespace cocos2d
