#pragma once

#include <string>

namespace QvApp {
namespace Social {

// Where the social client goes and as which app. None of it is built into the program: the app id,
// the app secret, Facebook's web host and the Graph API's root come from the settings file (and the
// secret also from the environment), see Common::Configuration.
struct FacebookSettings {
    std::string appId;
    std::string appSecret;  // held in memory only; never logged, never sent
    std::string webHost;    // "https://www.example.com", no path
    std::string graphRoot;  // "https://graph.example.com/", ends with "/"

    // From the registered configuration and the settings file.
    static FacebookSettings fromConfiguration();

    // An address the client may talk to: https to any host, or http to a loopback address
    // (127.0.0.0/8, ::1, localhost), which only the tests use.
    static bool isAllowedAddress(const std::string& url);
};

}  // namespace Social
}  // namespace QvApp
