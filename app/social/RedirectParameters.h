#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace QvApp {
namespace Social {

// Readers of the addresses a web dialog ends at ("…/connect/login_success.html?…#access_token=…").
class RedirectParameters {
public:
    // The parameters of the address's fragment (after the first "#"): "name=value" pairs split at
    // "&", each value ending at the next "&", names and values percent-decoded. A name without "="
    // has an empty value; the first of two equal names wins. No fragment: no parameters.
    static std::map<std::string, std::string> fragment(const std::string& url);

    // The parameters of the address's query (between the first "?" and the fragment), read the same way.
    static std::map<std::string, std::string> query(const std::string& url);

    // Whether the query or the fragment carries the parameter with a value that is not empty.
    static bool carries(const std::string& url, const std::string& name);

    // "%XX" sequences turned into their bytes; a "%" not followed by two hex digits stays as it is.
    static std::string percentDecode(const std::string& text);

    // Every byte but letters, digits and "-._~" written as "%XX".
    static std::string percentEncode(const std::string& text);

    // The seconds of an "expires_in" value: leading white space and a sign, then digits up to the
    // first other character. Nothing when there are no digits or the number leaves the 32-bit range.
    static std::optional<int32_t> expiresInSeconds(const std::string& text);

    // A signed 64-bit decimal written whole ("-" and digits only, nothing else); nothing otherwise.
    static std::optional<int64_t> decimal64(const std::string& text);
};

}  // namespace Social
}  // namespace QvApp
