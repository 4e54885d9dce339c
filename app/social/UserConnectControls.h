#pragma once

#include <functional>
#include <string>

namespace cocos2d {

// Carries the social operations onto the UI thread, runs them with the Facebook client and reports
// their outcome: session states (5 open, 6 login failed) to the registered social manager, the
// share outcome as global event 2 (0 shared, -1 not). The posting operations return true at once.
// Without a configured app id and web host nothing is sent: an open reports 6 and a share -1 at once.
class UserConnectControls {
public:
    static UserConnectControls* getInstance();

    bool openSession(const std::string& scopes);
    // Logs in with "public_profile,email" and then fetches the profile's e-mail address.
    bool login();
    bool share(const std::string& appId, const std::string& href);
    // The cached token of the scopes text, "" when none.
    std::string getCachedAccessToken(const std::string& scopes);
    bool clearSessionCache(const std::string& scopes);

    // Reports the outcome of an open: state 5 with the cached token and expiry, or 6.
    void updateSession(const std::string& scopes, bool ok);

    static constexpr const char* LoginScopes = "public_profile,email";

private:
    UserConnectControls() = default;
    // Runs the work on the UI thread: the dispatcher of the core window the ad controller keeps
    // (at once on this thread when the controller has no window).
    void post(std::function<void()> work);
};

}  // namespace cocos2d
