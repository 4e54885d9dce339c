#pragma once

#include <string>

namespace QvApp {
namespace Common {

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
};

// What the app knows of the device. The app overrides the platform questions; the base answers the rest.
class DeviceInfoBase : public IDeviceInfo {
public:
    virtual std::string getDeviceName() { return ""; }
    virtual std::string getDeviceId() { return ""; }
    virtual std::string getScreenSize();
    // The configured app name (the same answer as ConfigurationBase::appName).
    virtual std::string getAppName();
    virtual std::string getPackageName();
    virtual std::string getArchitecture() { return "unknown"; }
    virtual std::string getLanguageTag() { return "en-US"; }
    virtual std::string getPlatformName() { return "Linux"; }
    virtual std::string getDeviceDescription() { return getAppName() + "," + getDeviceName() + "," + getLang(); }
    // Primary language subtag of getLanguageTag() ("en").
    virtual std::string getLang();
    virtual int getLanguageId() { return 0; }
};

}  // namespace Common
}  // namespace QvApp
