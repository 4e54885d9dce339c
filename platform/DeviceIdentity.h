#pragma once

#include <string>

namespace Platform {

// The device values the web ad networks ask for.
struct DeviceIdentity {
    // The app package's device token: 32 random bytes made once and kept in `folder`
    // ("package_token", readable by the owner only). Empty when it can neither be read nor made.
    static std::string packageToken(const std::string& folder);
    // MD5 of the bytes as 32 lower-case hexadecimal digits.
    static std::string md5Hex(const std::string& bytes);
    // The IPv4 address of the adapter that carries the default route, or empty.
    static std::string defaultRouteAddress();
    // The user's home region as two upper-case letters: `configured` when it is two letters,
    // else the territory of LANG/LC_ALL ("en_GB.UTF-8" gives "GB"), else empty.
    static std::string homeRegion(const std::string& configured);
};

// Escapes text as one URI component: letters, digits and -_.!~*'() stay, every other byte is %XX.
std::string escapeUriComponent(const std::string& text);
// Escapes text for an HTML attribute value or text node.
std::string escapeHtml(const std::string& text);

}  // namespace Platform
