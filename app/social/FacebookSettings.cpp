/*
 * Loads the social client's settings and decides which addresses it may talk to. The address check
 * goes by the scheme, has hostOf cut out the host and, for plain http, lets isLoopbackHost judge
 * it. hostOf answers an empty string when it finds no usable host, and the check refuses that.
 * Loading copies the values as they are read and does not run the check.
 */
#include "FacebookSettings.h"

#include <arpa/inet.h>

#include <cctype>

#include "Configuration.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"

namespace QvApp {
namespace Social {

namespace {

std::string lower(std::string text) {
    // The cast is needed because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The host of "scheme://[user@]host[:port]/…", without brackets; "" when there is none.
std::string hostOf(const std::string& url, size_t authorityStart) {
    std::string authority = url.substr(authorityStart, url.find_first_of("/?#", authorityStart) - authorityStart);
    if (authority.find('@') != std::string::npos) return "";  // no credentials in configured addresses
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        return close == std::string::npos ? "" : authority.substr(1, close - 1);
    }
    // A port is cut off at the first colon. A bare ::1 has its first colon at 0, which leaves no
    // host, so IPv6 addresses need brackets.
    return authority.substr(0, authority.find(':'));
}

bool isLoopbackHost(const std::string& host) {
    if (lower(host) == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

}  // namespace

bool FacebookSettings::isAllowedAddress(const std::string& url) {
    const std::string text = lower(url);
    for (char c : url)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c))) return false;
    // Lower-casing keeps the length, so 8 here and 7 below index url just past the scheme.
    if (text.rfind("https://", 0) == 0) return !hostOf(url, 8).empty();
    if (text.rfind("http://", 0) == 0) {
        const std::string host = hostOf(url, 7);
        return !host.empty() && isLoopbackHost(host);
    }
    return false;
}

FacebookSettings FacebookSettings::fromConfiguration() {
    FacebookSettings settings;
    Common::ConfigurationBase* config = Services::AppManager::get()->getConfigInstance();
    settings.appId = config->getFacebookAppId();
    settings.appSecret = config->getFacebookAppSecret();
    settings.webHost = Common::Configuration::readSetting("facebookWebHost");
    settings.graphRoot = Common::Configuration::readSetting("facebookGraphRoot");
    return settings;
}

}  // namespace Social
}  // namespace QvApp
