#pragma once

#include <atomic>
#include <string>

#include "services/DeviceInfoBase.h"

namespace QvApp {
namespace Common {

// What the app tells of the machine: platform, package architecture, the user's language and a
// device name made of manufacturer and model (read once from the firmware tables, then kept in
// the user settings store under "deviceName").
class DeviceInfo : public DeviceInfoBase {
public:
    std::string getDeviceName() override;
    std::string getArchitecture() override;
    std::string getLanguageTag() override;
    std::string getPlatformName() override { return "Windows10"; }
    std::string getDeviceDescription() override;
    int getLanguageId() override;

    // The language id of a tag's primary subtag (compared exactly, lower case); 0 when unknown.
    static int languageIdForTag(const std::string& tag);
    // "en_US.UTF-8" → "en-US"; "" for the C and POSIX locales.
    static std::string languageTagFromLocale(const std::string& locale);

    // Where the lookup reads manufacturer and model (tests point it elsewhere).
    static void setFirmwareFolder(const std::string& folder);
    bool isLookupRunning() const { return _lookupRunning; }

private:
    void startLookup();
    std::atomic<bool> _lookupRunning{false};
};

}  // namespace Common
}  // namespace QvApp
