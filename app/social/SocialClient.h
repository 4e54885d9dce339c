#pragma once

#include <functional>
#include <string>

namespace QvApp {
namespace Social {

// What the program asks of its Facebook client. The client (FacebookClient, over the REST SDK)
// is built as a module of its own, libcuriola_social.so, opened the first time a social operation
// runs: the program starts without mapping the REST SDK and the TLS libraries under it (some
// 2.5 MB resident). The module takes the program's own services (settings, storage, the sign-in
// dialog), which the program exports for it; a test program that links the client in uses it as
// it is.
class SocialClient {
public:
    virtual ~SocialClient() = default;

    // An app id and an allowed web host are set: the dialogs can run.
    virtual bool isConfigured() const = 0;
    // The allowed Graph root, ending with "/"; "" when none is configured.
    virtual std::string graphRoot() const = 0;
    // Whether the user is logged in for these scopes, from the cache or after the login dialog;
    // `done` runs on the task pool, with false when the dialog failed in any way.
    virtual void login(const std::string& scopes, std::function<void(bool)> done) = 0;
    // Logs in and, once logged in, reads the profile's e-mail address.
    virtual void loginAndFetchProfile(const std::string& scopes) = 0;
    // The share dialog for a link; `done` runs on the task pool, true only for a post.
    virtual void openShareDialog(const std::string& appId, const std::string& link, std::function<void(bool)> done) = 0;
    virtual std::string readCachedAccessToken(const std::string& scopes) = 0;
    virtual std::string readCachedExpiry(const std::string& scopes) = 0;
    virtual bool clearSessionInfo(const std::string& scopes) = 0;
};

// Where the module lies for a program in `programFolder`: its lib/ folder beside (a build tree,
// an install) or the folder itself; "" when neither holds it. Found by this path, not by the
// library search path, which a sanitizer's dlopen does not read for the program.
std::string socialModulePath(const std::string& programFolder);

// The program's client: linked in, or from the module opened on first use; nullptr (logged once)
// when the module cannot be opened.
SocialClient* socialClient();

}  // namespace Social
}  // namespace QvApp

// The module's entry point: the client, made on the first call and kept for the process.
extern "C" QvApp::Social::SocialClient* curiola_social_client();
