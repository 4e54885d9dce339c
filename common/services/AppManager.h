#pragma once

#include <string>

namespace QvApp {
namespace Common {
class ConfigurationBase;
class DeviceInfoBase;
class PlatformInteropBase;
class UserDataManagerBase;
}  // namespace Common
namespace Social {
class FacebookManagerBase;
}
namespace Storage {
class DataStore;
class DataStoreManager;
}  // namespace Storage

namespace Services {

// The app's service registry. The start-up composition hands in its implementations; every page
// reaches them here. Instances are kept (not owned) for the run.
class AppManager {
public:
    static AppManager* get();
    static AppManager* getInstance() { return get(); }

    bool setDeviceInfoInstance(Common::DeviceInfoBase* deviceInfo);
    bool setConfigInstance(Common::ConfigurationBase* config);
    bool setPlatformInteropInstance(Common::PlatformInteropBase* platform);
    bool setFacebookManagerInstance(Social::FacebookManagerBase* facebook);
    bool setUserDataManagerInstance(Common::UserDataManagerBase* userData);

    // Never null: until the app registers its own, a base instance with the defaults answers.
    Common::ConfigurationBase* getConfigInstance();
    Common::DeviceInfoBase* getDeviceInfo();
    Common::PlatformInteropBase* getPlatformInterop();
    // Null until registered.
    Common::UserDataManagerBase* getUserDataManagerInstance() { return _userData; }
    Social::FacebookManagerBase* getFacebookManagerInstance() { return _facebook; }

    Storage::DataStoreManager* getDataStoreManager();

    // The configured app name.
    std::string appName();
    // False: no ad is created, shown or disposed. True once the app has an ads loader registered
    // and ads are enabled in the configuration.
    bool isUserFirstAdReady();

    // The user settings store (the user store).
    Storage::DataStore* userSettings = nullptr;
    // One scroll position shared by every home strip, kept for the run.
    float homeListScrollPercent = 0.0f;

private:
    AppManager();
    Common::ConfigurationBase* _config = nullptr;
    Common::DeviceInfoBase* _deviceInfo = nullptr;
    Common::PlatformInteropBase* _platform = nullptr;
    Social::FacebookManagerBase* _facebook = nullptr;
    Common::UserDataManagerBase* _userData = nullptr;
};

}  // namespace Services
}  // namespace QvApp
