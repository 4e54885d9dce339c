#pragma once

#include <string>

namespace Platform {

// The system's device family text: "Windows.Desktop" on this program's machines unless the
// environment (CURIOLA_DEVICE_FAMILY) or a test says otherwise.
std::string deviceFamilyText();
// Overrides the text (empty: back to the default).
void setDeviceFamilyText(const std::string& text);

}  // namespace Platform
