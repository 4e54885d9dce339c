#pragma once

// One pass of a text through the readers of the addresses the sign-in and share dialogs end at,
// and of the scopes text. Returns an empty string when every rule holds, else the rule that broke.
// Shared by the libFuzzer target and the corpus replay test.

#include <cctype>
#include <string>

#include "app/social/RedirectParameters.h"
#include "app/social/ScopesText.h"

namespace curiola::fuzz {

inline std::string exerciseRedirectReaders(const std::string& text) {
    using QvApp::Social::RedirectParameters;

    // Encoding is exact and leaves only unreserved characters and escapes.
    const std::string encoded = RedirectParameters::percentEncode(text);
    if (RedirectParameters::percentDecode(encoded) != text) return "percent-decoding an encoding changed the text";
    for (char c : encoded)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%'))
            return "an encoded text kept a reserved character";

    // The fragment's parameters, written back encoded, read the same again.
    const auto params = RedirectParameters::fragment(text);
    std::string rebuilt = "https://h/connect/login_success.html#";
    for (const auto& [name, value] : params) {
        if (name.empty()) return "a parameter without a name";
        rebuilt += RedirectParameters::percentEncode(name) + "=" + RedirectParameters::percentEncode(value) + "&";
    }
    if (RedirectParameters::fragment(rebuilt) != params) return "the fragment's parameters do not read back";
    if (text.find('#') == std::string::npos && !params.empty()) return "parameters without a fragment";
    (void)RedirectParameters::query(text);
    (void)RedirectParameters::carries(text, "post_id");

    // Numbers read back as themselves.
    if (auto seconds = RedirectParameters::expiresInSeconds(text)) {
        if (RedirectParameters::expiresInSeconds(std::to_string(*seconds)) != seconds)
            return "expires_in does not read back";
    }
    if (auto value = RedirectParameters::decimal64(text)) {
        if (RedirectParameters::decimal64(std::to_string(*value)) != value) return "a stored expiry does not read back";
    }

    // A scopes text splits into names without empty ones, and joining them gives a stable text.
    const auto names = QvApp::Social::splitScopes(text);
    for (const auto& name : names)
        if (name.empty() || name.find(',') != std::string::npos) return "an empty or joined permission name";
    if (QvApp::Social::splitScopes(QvApp::Social::joinScopes(names)) != names)
        return "the scopes text does not read back";
    return "";
}

}  // namespace curiola::fuzz
