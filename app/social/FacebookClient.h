#pragma once

#include <cpprest/http_client.h>
#include <cpprest/json.h>
#include <pplx/pplxtasks.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "FacebookSettings.h"
#include "WebAuthenticationBroker.h"

namespace QvApp {
namespace Social {

// The app's one Facebook client: the OAuth login dialog with its token cache, Graph requests over
// cpprest, and the share dialog. The cache keeps, per scopes text, the access token and its expiry
// (milliseconds since 1970 as decimal text) in the local-settings container "SessionInfoCache",
// a file only the user can read; no log line carries a token or the app secret.
class FacebookClient {
public:
    static FacebookClient* getInstance();

    explicit FacebookClient(const FacebookSettings& settings);

    // Takes new settings (the hosts are checked again). Tests point the client at their server.
    void configure(const FacebookSettings& settings);
    // An app id and an allowed web host are set: the dialogs can run.
    bool isConfigured() const;
    // The allowed Graph root, ending with "/"; "" when none is configured or it was refused.
    std::string graphRoot() const;
    std::string webHost() const;

    // True when the user is logged in for these scopes: at once from a valid cached token, else
    // after the login dialog. Called on the UI thread; the continuation runs on the task pool.
    pplx::task<bool> login(const std::string& scopes);
    bool isLoginRequired(const std::string& scopes);
    pplx::task<bool> fullLogin(const std::string& scopes);
    bool onAuthenticationResult(const std::string& scopes, const Platform::Web::WebAuthenticationResult& result);

    // Stores the token and now + expires-in seconds; false (nothing stored) for an expires-in
    // text without digits or outside 32 bits, or when the cache could not be written.
    bool saveSessionInfo(const std::string& scopes, const std::string& token, const std::string& expiresIn);
    bool clearSessionInfo(const std::string& scopes);
    std::string readCachedAccessToken(const std::string& scopes);
    std::string readCachedExpiry(const std::string& scopes);
    static std::string accessTokenKey(const std::string& scopes);
    static std::string expiryKey(const std::string& scopes);

    // The share dialog for a link; true only when the dialog ended with a post id.
    pplx::task<bool> openShareDialog(const std::string& appId, const std::string& link);

    // A Graph GET of the path with the current token; the answer's JSON whatever its status.
    pplx::task<web::json::value> get(const std::string& path);
    // "/me", keeping its "email" when it is a text; every failure leaves the email as it was.
    pplx::task<void> fetchProfile();

    // The token the Graph requests send: the last valid one found or received; cleared when a
    // login fails.
    static std::string currentAccessToken();
    static void setCurrentAccessToken(const std::string& token);

    std::string userEmail() const;
    bool signedIn() const { return _signedIn.load(); }

    static constexpr const char* CacheContainer = "SessionInfoCache";
    static constexpr const char* LoginSuccessPath = "/connect/login_success.html";

private:
    std::string loginSuccessPage() const;
    pplx::task<Platform::Web::WebAuthenticationResult> runDialog(const std::string& requestUri) const;

    mutable std::mutex _mutex;  // guards the fields below: the dialogs' continuations run on the pool
    std::string _appId;
    std::string _appSecret;
    std::string _userEmail;
    std::atomic<bool> _signedIn{false};
    std::shared_ptr<web::http::client::http_client> _graphClient;
    std::string _webHost;
    std::string _graphRoot;
};

}  // namespace Social
}  // namespace QvApp
