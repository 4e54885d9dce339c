/*
 * Reports the device's name, processor architecture and language. The name comes from firmware
 * files read on a background thread and is kept in the user settings, so the first request returns
 * an empty string and a later one the stored name. Language comes from the locale variables and is
 * turned into a tag, then into a number.
 */
#include "DeviceInfo.h"

#include <cstdlib>
#include <fstream>
#include <thread>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "services/AppManager.h"
#include "storage/DataStore.h"

namespace QvApp {
namespace Common {

namespace {

const char* const kDeviceNameKey = "deviceName";

std::string& firmwareFolder() {
    static std::string folder = "/sys/class/dmi/id";
    return folder;
}

// Trailing spaces and carriage returns are cut off; an unreadable or empty file gives "".
std::string readFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return "";
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

Storage::DataStore* userSettings() {
    auto* manager = Services::AppManager::get();
    return manager->userSettings ? manager->userSettings : nullptr;
}

}  // namespace

void DeviceInfo::setFirmwareFolder(const std::string& folder) { firmwareFolder() = folder; }

// Never waits for the files: without a stored name it starts a lookup and returns "" at once.
std::string DeviceInfo::getDeviceName() {
    Storage::DataStore* store = userSettings();
    std::string stored = store ? store->getKey(kDeviceNameKey) : "";
    if (!stored.empty()) return stored;
    startLookup();
    return "";
}

void DeviceInfo::startLookup() {
    // One lookup at a time; its answer is stored on the render thread.
    if (_lookupRunning.exchange(true)) return;
    // Copied before the thread starts, so a later setFirmwareFolder doesn't affect a running
    // lookup.
    const std::string folder = firmwareFolder();
    // The detached thread and the functions it posts use this, so the object must outlive them.
    std::thread([this, folder]() {
        std::string manufacturer = readFirstLine(folder + "/sys_vendor");
        std::string model = readFirstLine(folder + "/product_name");
        auto* scheduler = cocos2d::Director::getInstance()->getScheduler();
        if (manufacturer.empty() || model.empty()) {
            cocos2d::log("DeviceInfo::getDeviceName: manufacturer or model not readable under %s", folder.c_str());
            // Clearing the flag lets the next getDeviceName try again.
            scheduler->performFunctionInCocosThread([this]() { _lookupRunning = false; });
            return;
        }
        // Vendor "Acme" and product "X1" give "Acme_X1".
        std::string name = manufacturer + "_" + model;
        scheduler->performFunctionInCocosThread([this, name]() {
            if (Storage::DataStore* store = userSettings()) store->setKey(kDeviceNameKey, name, -1);
            // Cleared after the name is stored, so no second lookup can slip in between.
            _lookupRunning = false;
        });
    }).detach();
}

std::string DeviceInfo::getArchitecture() {
#if defined(__x86_64__)
    return "X64";
#elif defined(__i386__)
    return "X86";
#elif defined(__arm__)
    return "Arm";
#else
    return "unknown";
#endif
}

// "pt_BR.UTF-8" becomes "pt-BR". The neutral locales C and POSIX name no language and give "".
std::string DeviceInfo::languageTagFromLocale(const std::string& locale) {
    std::string tag = locale.substr(0, locale.find_first_of(".@"));
    if (tag.empty() || tag == "C" || tag == "POSIX") return "";
    for (char& c : tag)
        if (c == '_') c = '-';
    return tag;
}

// The first variable with a usable tag wins: LANGUAGE "de:fr" gives "de", while LC_ALL "C" is
// passed over for the next one.
std::string DeviceInfo::getLanguageTag() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string first(value);
        first = first.substr(0, first.find(':'));  // LANGUAGE lists preferences with ':'
        std::string tag = languageTagFromLocale(first);
        if (!tag.empty()) return tag;
    }
    return "en-US";
}

std::string DeviceInfo::getDeviceDescription() {
    // The name part is empty until a lookup has stored one.
    return getAppName() + "," + getDeviceName() + "," + getLang() + "," + getLanguageTag();
}

// Only the part before the first hyphen counts, in lower case: "fr-CA" gives 2. Languages not in
// the table, English among them, give 0.
int DeviceInfo::languageIdForTag(const std::string& tag) {
    const std::string primary = tag.substr(0, tag.find('-'));
    static const struct {
        const char* subtag;
        int id;
    } table[] = {{"zh", 1}, {"fr", 2}, {"it", 3}, {"de", 4},  {"es", 5},  {"ru", 7},  {"ko", 8},
                 {"ja", 9}, {"hu", 10}, {"pt", 11}, {"ar", 12}, {"pl", 14}, {"tr", 15}};
    for (const auto& row : table)
        if (primary == row.subtag) return row.id;
    return 0;
}

int DeviceInfo::getLanguageId() { return languageIdForTag(getLanguageTag()); }

}  // namespace Common
}  // namespace QvApp
