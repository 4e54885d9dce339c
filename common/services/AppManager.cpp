/*
 * Keeps the services the app registers and hands them out as raw pointers, with default instances
 * standing in for configuration, device info and platform. Each setter stores what it gets and
 * reports whether it was non-null, so passing null brings the fallback back into use.
 */
#include "services/AppManager.h"

#include "services/BigFactory.h"
#include "services/ConfigurationBase.h"
#include "services/DeviceInfoBase.h"
#include "services/PlatformInteropBase.h"
#include "services/UserDataManagerBase.h"
#include "storage/DataStore.h"

namespace QvApp {
namespace Services {

AppManager* AppManager::get() {
    static AppManager* instance = new AppManager();  // lives to the end of the process
    return instance;
}

// Runs on the first get(); the store pointer is fetched then and not refreshed here later.
AppManager::AppManager() { userSettings = Storage::DataStoreManager::getInstance()->getUser(); }

bool AppManager::setDeviceInfoInstance(Common::DeviceInfoBase* deviceInfo) {
    _deviceInfo = deviceInfo;
    return deviceInfo != nullptr;
}

bool AppManager::setConfigInstance(Common::ConfigurationBase* config) {
    _config = config;
    return config != nullptr;
}

bool AppManager::setPlatformInteropInstance(Common::PlatformInteropBase* platform) {
    _platform = platform;
    return platform != nullptr;
}

bool AppManager::setFacebookManagerInstance(Social::FacebookManagerBase* facebook) {
    _facebook = facebook;
    return facebook != nullptr;
}

bool AppManager::setUserDataManagerInstance(Common::UserDataManagerBase* userData) {
    _userData = userData;
    return userData != nullptr;
}

Common::ConfigurationBase* AppManager::getConfigInstance() {
    // Built on the first call and kept even after the app registers its own. A pointer taken
    // before registration goes on answering defaults, so ask again rather than hold on to it.
    static Common::ConfigurationBase defaults;
    return _config ? _config : &defaults;
}

Common::DeviceInfoBase* AppManager::getDeviceInfo() {
    static Common::DeviceInfoBase defaults;
    return _deviceInfo ? _deviceInfo : &defaults;
}

Common::PlatformInteropBase* AppManager::getPlatformInterop() {
    static Common::PlatformInteropBase defaults;
    return _platform ? _platform : &defaults;
}

Storage::DataStoreManager* AppManager::getDataStoreManager() { return Storage::DataStoreManager::getInstance(); }

std::string AppManager::appName() { return getConfigInstance()->appName(); }

bool AppManager::isUserFirstAdReady() {
    // Checked anew on each call, so the answer can change as creators are registered. hasKey only
    // tests for the loader's creator and does not run it.
    return getConfigInstance()->isAdSupportEnabled() && Common::BigFactory::getInstance()->hasKey("create::adsloader");
}

}  // namespace Services
}  // namespace QvApp
