/*
 * Resolves the family text in a fixed order: a non-empty override, then a non-empty environment
 * variable, then the built-in default. The mutex guards only the override, which is returned as a
 * copy.
 */
#include "DeviceFamily.h"

#include <cstdlib>
#include <mutex>

namespace Platform {

namespace {
std::mutex familyMutex;
std::string& overrideText() {
    static std::string text;
    return text;
}
}  // namespace

std::string deviceFamilyText() {
    {
        std::lock_guard<std::mutex> lock(familyMutex);
        if (!overrideText().empty()) return overrideText();
    }
    if (const char* env = std::getenv("CURIOLA_DEVICE_FAMILY"); env && *env) return env;
    return "Windows.Desktop";
}

void setDeviceFamilyText(const std::string& text) {
    std::lock_guard<std::mutex> lock(familyMutex);
    overrideText() = text;
}

}  // namespace Platform
