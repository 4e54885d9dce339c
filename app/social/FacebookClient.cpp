/*
 * Runs the browser-style login and share dialogs and the Graph requests, and keeps the access
 * token between runs of the program. A login is first answered from the token cache; otherwise a
 * dialog opens, and the token in its redirect address is stored with an expiry and then made
 * current. Graph requests send that current token, which belongs to the process rather than to one
 * client. Settings are checked once in configure, and an address that fails the check is kept as
 * empty text, which the later calls treat as not configured. Results and failures travel through
 * pplx tasks.
 */
#include "FacebookClient.h"

#include <stdexcept>

#include "ApplicationData.h"
#include "RedirectParameters.h"
#include "SystemClock.h"
#include "base/Log.h"

namespace QvApp {
namespace Social {

using Platform::Web::WebAuthenticationBroker;
using Platform::Web::WebAuthenticationOptions;
using Platform::Web::WebAuthenticationResult;
using Platform::Web::WebAuthenticationStatus;

namespace {

// Guards the current token, which the static accessors share among all clients; it is separate
// from the per-client _mutex because static methods have no instance to lock.
std::mutex g_tokenMutex;
std::string g_currentAccessToken;

// Every byte of the value but letters, digits and "-._~" goes percent-encoded: "&", "=", "+", "%",
// "?" and "#" inside a value can never be read as the address's own delimiters.
void appendQuery(web::uri_builder& builder, const std::string& name, const std::string& value) {
    // The final false tells cpprest not to encode again. With its own encoding on top, "a&b",
    // already turned into "a%26b", could go out as "a%2526b" and arrive changed.
    builder.append_query(name, RedirectParameters::percentEncode(value), false);
}

std::unique_ptr<Platform::Storage::ApplicationDataContainer> cache() {
    return Platform::Storage::ApplicationData::createContainer(FacebookClient::CacheContainer);
}

}  // namespace

FacebookClient* FacebookClient::getInstance() {
    // Made once, by whichever thread comes first; continuations may still run while the process
    // ends, so the client is never destroyed.
    static FacebookClient* instance = new FacebookClient(FacebookSettings::fromConfiguration());
    return instance;
}

FacebookClient::FacebookClient(const FacebookSettings& settings) { configure(settings); }

// Works on local copies first and takes the lock only to store them, so another thread sees either
// all the old settings or all the new ones. The two addresses are judged separately: a refused
// Graph root still leaves the dialogs usable.
void FacebookClient::configure(const FacebookSettings& settings) {
    std::string webHost = settings.webHost;
    while (!webHost.empty() && webHost.back() == '/') webHost.pop_back();
    if (!webHost.empty() &&
        (!FacebookSettings::isAllowedAddress(webHost) || webHost.find_first_of("?#") != std::string::npos)) {
        cocos2d::log(
            "FacebookClient: the web host is refused: it must be an https address (http only to a loopback address)");
        webHost.clear();
    }
    std::string graphRoot = settings.graphRoot;
    std::shared_ptr<web::http::client::http_client> graphClient;
    if (!graphRoot.empty()) {
        // back() is reached only for non-empty text, thanks to the check around it. "?" and "#"
        // are refused because request paths and the token's query are added to this root.
        if (!FacebookSettings::isAllowedAddress(graphRoot) || graphRoot.back() != '/' ||
            graphRoot.find_first_of("?#") != std::string::npos) {
            cocos2d::log(
                "FacebookClient: the Graph root is refused: it must be an https address ending with \"/\" "
                "(http only to a loopback address)");
            graphRoot.clear();
        } else {
            // Parsing the address or making the client can throw; the failure ends like a refusal,
            // with an empty root and a null client, so that get returns a failed task.
            try {
                graphClient = std::make_shared<web::http::client::http_client>(web::uri(graphRoot));
            } catch (const std::exception&) {
                cocos2d::log("FacebookClient: the Graph root is not an address");
                graphRoot.clear();
            }
        }
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _appId = settings.appId;
    _appSecret = settings.appSecret;
    _webHost = webHost;
    _graphRoot = graphRoot;
    _graphClient = graphClient;
}

// The Graph root doesn't count here, since the dialogs need only the app id and the web host.
bool FacebookClient::isConfigured() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return !_appId.empty() && !_webHost.empty();
}

std::string FacebookClient::graphRoot() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _graphRoot;
}

std::string FacebookClient::webHost() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _webHost;
}

std::string FacebookClient::userEmail() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _userEmail;
}

// Returns a copy made under the lock, so the caller's text stays valid when another thread
// replaces the token.
std::string FacebookClient::currentAccessToken() {
    std::lock_guard<std::mutex> lock(g_tokenMutex);
    return g_currentAccessToken;
}

void FacebookClient::setCurrentAccessToken(const std::string& token) {
    std::lock_guard<std::mutex> lock(g_tokenMutex);
    g_currentAccessToken = token;
}

std::string FacebookClient::loginSuccessPage() const { return webHost() + LoginSuccessPath; }

// The scopes text is part of the key exactly as given: "email" gives "facebook:access_tokenemail".
// The same scopes in another order are therefore another cache entry.
std::string FacebookClient::accessTokenKey(const std::string& scopes) { return "facebook:access_token" + scopes; }

std::string FacebookClient::expiryKey(const std::string& scopes) {
    return "facebook:access_token_expires_in:" + scopes;
}

pplx::task<bool> FacebookClient::login(const std::string& scopes) {
    if (!isLoginRequired(scopes)) {
        _signedIn = true;
        return pplx::task_from_result(true);
    }
    return fullLogin(scopes);
}

// More than a query: when it returns false it has also made the cached token current, which login
// relies on when it skips the dialog.
bool FacebookClient::isLoginRequired(const std::string& scopes) {
    auto container = cache();
    const std::string tokenKey = accessTokenKey(scopes), expiresKey = expiryKey(scopes);
    if (!container->hasKey(tokenKey) || !container->hasKey(expiresKey)) return true;
    const std::string token = container->lookup(tokenKey);
    // Expiry text that isn't a decimal number gives no value and counts as no login, so a damaged
    // entry leads to the dialog rather than to an error.
    const std::optional<int64_t> expiry = RedirectParameters::decimal64(container->lookup(expiresKey));
    if (token.empty() || !expiry) return true;
    // A token whose expiry equals the present millisecond is already treated as expired.
    if (*expiry <= Platform::SystemClock::nowMs()) return true;
    setCurrentAccessToken(token);
    return false;
}

// Turns the broker's callback into a task. Copies of a completion event share one state, so
// setting the callback's copy completes the returned task.
pplx::task<WebAuthenticationResult> FacebookClient::runDialog(const std::string& requestUri) const {
    pplx::task_completion_event<WebAuthenticationResult> done;
    WebAuthenticationBroker::AuthenticateAsync(WebAuthenticationOptions::None, requestUri, loginSuccessPage(),
                                               [done](const WebAuthenticationResult& result) { done.set(result); });
    return pplx::create_task(done);
}

pplx::task<bool> FacebookClient::fullLogin(const std::string& scopes) {
    std::string requestUri;
    try {
        std::string appId;
        {
            // The lock must end with this block: webHost and loginSuccessPage below lock the same
            // non-recursive mutex and would otherwise deadlock.
            std::lock_guard<std::mutex> lock(_mutex);
            appId = _appId;
        }
        const std::string host = webHost();
        // Thrown to reach the handler below, so missing settings and an address that can't be
        // parsed end alike: the current token is cleared and the task yields false.
        if (host.empty() || appId.empty()) throw std::runtime_error("not configured");
        web::uri_builder builder{web::uri(host)};
        builder.set_path("/dialog/oauth");
        appendQuery(builder, "client_id", appId);
        appendQuery(builder, "redirect_uri", loginSuccessPage());
        appendQuery(builder, "display", "popup");
        appendQuery(builder, "scope", scopes);
        appendQuery(builder, "response_type", "token");
        requestUri = builder.to_string();
    } catch (const std::exception&) {
        cocos2d::log("FacebookClient::fullLogin: no app id or web host is configured; the login fails");
        setCurrentAccessToken("");
        return pplx::task_from_result(false);
    }
    // The continuation takes the task rather than its value, so a failed dialog rethrows at get()
    // inside the try and becomes false. It captures this, so the client must outlive the dialog;
    // scopes is copied.
    return runDialog(requestUri).then([this, scopes](pplx::task<WebAuthenticationResult> dialog) {
        try {
            const bool ok = onAuthenticationResult(scopes, dialog.get());
            _signedIn = ok;
            if (!ok) setCurrentAccessToken("");
            return ok;
        } catch (...) {
            cocos2d::log("FacebookClient::fullLogin: the login dialog failed");
            setCurrentAccessToken("");
            return false;
        }
    });
}

// Reads the token from the fragment of the redirect address, where a "token" response puts it. The
// order matters: the token becomes current only after it is stored, so a failed store means a
// failed login.
bool FacebookClient::onAuthenticationResult(const std::string& scopes, const WebAuthenticationResult& result) {
    if (result.ResponseStatus != WebAuthenticationStatus::Success) {
        cocos2d::log("FacebookClient::onAuthenticationResult: the dialog ended without a login (status %d)",
                     static_cast<int>(result.ResponseStatus));
        return false;
    }
    const auto params = RedirectParameters::fragment(result.ResponseData);
    auto token = params.find("access_token");
    auto expiresIn = params.find("expires_in");
    if (token == params.end() || token->second.empty() || expiresIn == params.end()) {
        cocos2d::log("FacebookClient::onAuthenticationResult: the dialog gave no token%s",
                     params.count("error") ? " (refused)" : "");
        return false;
    }
    if (!saveSessionInfo(scopes, token->second, expiresIn->second)) return false;
    setCurrentAccessToken(token->second);
    return true;
}

bool FacebookClient::saveSessionInfo(const std::string& scopes, const std::string& token,
                                     const std::string& expiresIn) {
    const std::optional<int32_t> seconds = RedirectParameters::expiresInSeconds(expiresIn);
    if (!seconds) {
        cocos2d::log(
            "FacebookClient::saveSessionInfo: the expiry is not a 32-bit number of seconds; nothing is stored");
        return false;
    }
    // Widened to 64 bits before multiplying, because more than 2147483 seconds would overflow 32
    // bits as milliseconds. Example: now 1700000000000 and "3600" give 1700003600000.
    const int64_t expiry = Platform::SystemClock::nowMs() + static_cast<int64_t>(*seconds) * 1000;
    auto container = cache();
    if (!container->insert(accessTokenKey(scopes), token) ||
        !container->insert(expiryKey(scopes), std::to_string(expiry))) {
        cocos2d::log("FacebookClient::saveSessionInfo: the token cache could not be written");
        return false;
    }
    return true;
}

// Overwrites both entries with empty text instead of removing them; isLoginRequired takes an empty
// token as no login, so the next login for these scopes opens the dialog.
bool FacebookClient::clearSessionInfo(const std::string& scopes) {
    auto container = cache();
    container->insert(accessTokenKey(scopes), "");
    container->insert(expiryKey(scopes), "");
    return true;
}

std::string FacebookClient::readCachedAccessToken(const std::string& scopes) {
    return cache()->lookup(accessTokenKey(scopes));
}

std::string FacebookClient::readCachedExpiry(const std::string& scopes) { return cache()->lookup(expiryKey(scopes)); }

// Uses the app id passed by the caller, not the configured one, so only the web host has to be
// set. Failures of any kind yield false instead of an exception.
pplx::task<bool> FacebookClient::openShareDialog(const std::string& appId, const std::string& link) {
    std::string requestUri;
    try {
        const std::string host = webHost();
        if (host.empty()) throw std::runtime_error("not configured");
        web::uri_builder builder{web::uri(host)};
        builder.set_path("/dialog/share");
        appendQuery(builder, "app_id", appId);
        appendQuery(builder, "redirect_uri", loginSuccessPage());
        appendQuery(builder, "href", link);
        appendQuery(builder, "display", "popup");
        appendQuery(builder, "response_type", "post_id");
        requestUri = builder.to_string();
    } catch (const std::exception&) {
        cocos2d::log("FacebookClient::openShareDialog: no web host is configured; the share fails");
        return pplx::task_from_result(false);
    }
    return runDialog(requestUri).then([](pplx::task<WebAuthenticationResult> dialog) {
        try {
            const WebAuthenticationResult result = dialog.get();
            if (result.ResponseStatus != WebAuthenticationStatus::Success) return false;
            // Reaching the success page is not enough: a dialog closed without posting lands there too.
            return RedirectParameters::carries(result.ResponseData, "post_id");
        } catch (...) {
            cocos2d::log("FacebookClient::openShareDialog: the share dialog failed");
            return false;
        }
    });
}

// Problems found before sending, such as no client or a path that doesn't parse, come back as a
// failed task too, so callers handle errors in one place.
pplx::task<web::json::value> FacebookClient::get(const std::string& path) {
    std::shared_ptr<web::http::client::http_client> client;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The shared pointer is copied under the lock, so a configure call on another thread can't
        // destroy the client while the request is being started.
        client = _graphClient;
    }
    if (!client) return pplx::task_from_exception<web::json::value>(std::runtime_error("no Graph root is configured"));
    try {
        web::uri_builder relative{web::uri(path)};
        appendQuery(relative, "access_token", currentAccessToken());
        web::http::http_request request(web::http::methods::GET);
        request.set_request_uri(relative.to_uri());
        request.headers().add("Accept", "application/json");
        // The status isn't looked at, so an error answer with a JSON body is returned like any
        // other; a body that isn't JSON makes the task fail.
        return client->request(request).then([](web::http::http_response response) { return response.extract_json(); });
    } catch (const std::exception&) {
        return pplx::task_from_exception<web::json::value>(std::runtime_error("bad Graph path"));
    }
}

pplx::task<void> FacebookClient::fetchProfile() {
    // Taking the task instead of the value lets the handler catch request and parse failures, so
    // the returned task completes normally even then.
    return get("/me").then([this](pplx::task<web::json::value> answer) {
        try {
            const web::json::value profile = answer.get();
            if (!profile.is_object() || !profile.has_field("email")) return;
            const web::json::value& email = profile.at("email");
            if (!email.is_string()) return;  // null or another kind: the email stays
            // Locked only for the store, after the answer has arrived; get has long released the
            // same mutex by then.
            std::lock_guard<std::mutex> lock(_mutex);
            _userEmail = email.as_string();
        } catch (...) {
            cocos2d::log("FacebookClient: the profile request failed; the email stays as it was");
        }
    });
}

}  // namespace Social
}  // namespace QvApp
