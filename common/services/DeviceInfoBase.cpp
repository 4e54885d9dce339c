/*
 * Answers device questions from what the app manager holds: the screen size from the platform
 * interop, the names from the configuration, and the language from the tag that a subclass may
 * override.
 */
#include "services/DeviceInfoBase.h"

#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/PlatformInteropBase.h"

namespace QvApp {
namespace Common {

std::string DeviceInfoBase::getScreenSize() {
    const ScreenResource* r = Services::AppManager::get()->getPlatformInterop()->getScreenResource();
    return r ? std::to_string(static_cast<int>(r->width)) + "x" + std::to_string(static_cast<int>(r->height)) : "";
}

std::string DeviceInfoBase::getAppName() { return Services::AppManager::get()->getConfigInstance()->appName(); }

std::string DeviceInfoBase::getPackageName() { return Services::AppManager::get()->getConfigInstance()->getAppPackageId(); }

std::string DeviceInfoBase::getLang() {
    // For "en-US" the dash is at index 2, which leaves "en"; without a dash, find gives npos and
    // the whole tag is returned.
    std::string tag = getLanguageTag();
    return tag.substr(0, tag.find('-'));
}

}  // namespace Common
}  // namespace QvApp
