/*
 * Defines the stock screen classes and default device answers, and turns platform callbacks into
 * app state and events. Share results and the rating go out through GlobalEventHub, which moves
 * them to the render thread when a callback arrives on another one.
 */
#include "services/PlatformBases.h"

#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/GlobalEventHub.h"
#include "storage/DataStore.h"

namespace QvApp {
namespace Common {

const ScreenResource PlatformInteropBase::SmallScreen{960.0f, 540.0f, "iphone"};
const ScreenResource PlatformInteropBase::MediumScreen{1366.0f, 768.0f, "ipad"};
const ScreenResource PlatformInteropBase::LargeScreen{1980.0f, 1080.0f, "ipadhd"};

std::string DeviceInfoBase::getScreenSize() {
    const ScreenResource* r = Services::AppManager::get()->getPlatformInterop()->getScreenResource();
    // Casting to int drops the decimals that to_string would print for a float: MediumScreen gives
    // "1366x768". Without a screen resource the answer is empty.
    return r ? std::to_string(static_cast<int>(r->width)) + "x" + std::to_string(static_cast<int>(r->height)) : "";
}

std::string DeviceInfoBase::getAppName() { return Services::AppManager::get()->getConfigInstance()->appName(); }

std::string DeviceInfoBase::getPackageName() { return Services::AppManager::get()->getConfigInstance()->getAppPackageId(); }

std::string DeviceInfoBase::getLang() {
    std::string tag = getLanguageTag();
    return tag.substr(0, tag.find('-'));
}

void PlatformInteropBase::onFacebookConnectSuccess(const std::string& token) { _facebookToken = token; }
// The hub follows each share result with ShareCompletion, so these callbacks raise only the
// outcome.
void PlatformInteropBase::onFacebookShareSuccess() { GlobalEventHub::getInstance()->executeEvent(GlobalEvent::ShareOutcome, 0); }
void PlatformInteropBase::onFacebookShareError() { GlobalEventHub::getInstance()->executeEvent(GlobalEvent::ShareOutcome, -1); }

void UserDataManagerBase::markAppRated() {
    // Stored before the event is raised, so an AppRated handler that reads the key finds it
    // already set.
    Services::AppManager::get()->getDataStoreManager()->getUser()->setKey("didUserLikeTheApp", "true", -1);
    GlobalEventHub::getInstance()->executeEvent(GlobalEvent::AppRated, 0);
}

}  // namespace Common
}  // namespace QvApp
