#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Platform {
namespace Web {

enum class WebAuthenticationOptions { None = 0 };
enum class WebAuthenticationStatus { Success = 0, UserCancel = 1, ErrorHttp = 2 };

struct WebAuthenticationResult {
    WebAuthenticationStatus ResponseStatus = WebAuthenticationStatus::UserCancel;
    // Success: the whole address at which the dialog stopped, fragment included.
    std::string ResponseData;
    // ErrorHttp: the HTTP status of the failed page (0 when the transfer itself failed).
    uint32_t ResponseErrorDetail = 0;
};

// Runs a web sign-in dialog without a window: the request address is fetched (GET) and its
// redirects followed until an address starts with the callback address, which ends the dialog with
// Success and that address. A page that does not redirect would wait for a person at a window
// that is not there: the dialog ends as if closed (UserCancel). An HTTP error page or a failed
// transfer gives ErrorHttp. Only http and https addresses are fetched.
class WebAuthenticationBroker {
public:
    static constexpr int MaxRedirects = 10;

    using Completed = std::function<void(const WebAuthenticationResult& result)>;

    // Starts the dialog on a thread of its own and returns at once; `completed` runs on that thread.
    static void AuthenticateAsync(WebAuthenticationOptions options, const std::string& requestUri,
                                  const std::string& callbackUri, Completed completed);

    // The same dialog on the calling thread.
    static WebAuthenticationResult authenticate(WebAuthenticationOptions options, const std::string& requestUri,
                                                const std::string& callbackUri);

    // Where a Location header leads from the page at `base` (absolute, or relative to the base).
    static std::string resolveLocation(const std::string& base, const std::string& location);
};

}  // namespace Web
}  // namespace Platform
