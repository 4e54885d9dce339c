/*
 * Passes ad and social requests from the framework to the controllers, and outcomes back. Ad
 * outcomes arrive through the handlers the constructor installs and are matched by ad id with the
 * callbacks createAd() stored. Social outcomes come in through the onLogin and onShare methods and
 * go on to the platform interop held by AppManager, except a failed login, which is only logged. A
 * true result from a request means it was handed over, not that it worked.
 */
#include "UIInterop.h"

#include "app/social/UserConnectControls.h"
#include "app/ads/XamlAdControls.h"
#include "base/Log.h"
#include "services/AppManager.h"
#include "services/PlatformInteropBase.h"

namespace QvApp {
namespace Common {

UIInterop::UIInterop() {
    cocos2d::XamlAdControls::Notifications n;
    // The handlers keep a raw `this`, which stays valid because getInstance() never deletes the
    // one instance.
    n.loaded = [this](const std::string& id) { notifyAdLoaded(id); };
    n.error = [this](const std::string& id) { notifyAdError(id); };
    n.complete = [this](const std::string& id) { notifyAdComplete(id); };
    n.cancel = [this](const std::string& id) { notifyAdCancel(id); };
    cocos2d::XamlAdControls::getInstance()->setNotifications(std::move(n));
}

UIInterop* UIInterop::getInstance() {
    static UIInterop* instance = new UIInterop();
    return instance;
}

bool UIInterop::createAd(AdsCoreSchema* record, AdsLoaderBase* loader, AdCallback onLoaded, AdCallback onComplete,
                         AdCallback onCancel, AdCallback onError) {
    if (!record) return false;
    // The callbacks are stored before the controller is asked, so an outcome reported straight
    // away already finds its entry.
    setAdCallbacks(record->adId,
                   std::make_unique<AdCallbacks>(AdCallbacks{loader, onLoaded, onComplete, onCancel, onError}));
    cocos2d::XamlAdControls::getInstance()->createAd(record->adId, record->applicationId, record->adUnitId,
                                                     record->provider, record->adType, static_cast<int>(record->width),
                                                     static_cast<int>(record->height));
    return true;
}

bool UIInterop::disposeAd(std::string adId, std::string provider, std::string adType) {
    // The reverse order of createAd(): the controller is told first, and only then does the id
    // lose its callbacks.
    cocos2d::XamlAdControls::getInstance()->disposeAd(adId, provider, adType);
    eraseAdCallbacks(adId);
    return true;
}

bool UIInterop::showAds(std::string adId, std::string provider, std::string adType) {
    cocos2d::XamlAdControls::getInstance()->showAds(adId, provider, adType);
    return true;
}

bool UIInterop::hideAds(std::string adId, std::string provider, std::string adType) {
    cocos2d::XamlAdControls::getInstance()->hideAds(adId, provider, adType);
    return true;
}

bool UIInterop::login(std::string) {
    cocos2d::UserConnectControls::getInstance()->login();
    return true;
}

bool UIInterop::onLoginSuccess(std::string text) {
    // AppManager must hold a platform interop by the time a login completes.
    Services::AppManager::get()->getPlatformInterop()->onFacebookConnectSuccess(text);
    return true;
}

bool UIInterop::onLoginError(std::string text) {
    // Nobody waits for a login that failed: the session simply stays signed out.
    cocos2d::log("UIInterop::onLoginError: %s", text.c_str());
    return true;
}

bool UIInterop::share(std::string first, std::string second) {
    cocos2d::UserConnectControls::getInstance()->share(first, second);
    return true;
}

bool UIInterop::onShareSuccess(std::string) {
    Services::AppManager::get()->getPlatformInterop()->onFacebookShareSuccess();
    return true;
}

bool UIInterop::onShareError(std::string) {
    Services::AppManager::get()->getPlatformInterop()->onFacebookShareError();
    return true;
}

bool UIInterop::removeAdHost() {
    cocos2d::XamlAdControls::getInstance()->removeAdHost();
    return true;
}

}  // namespace Common
}  // namespace QvApp
