/*
 * Takes apart the address a web dialog ends at and reads numbers given as text. query and fragment
 * each cut out their stretch of the address and hand it to pairs, and carries looks through both
 * results. Of the number readers, expiresInSeconds stops at the first other character, while
 * decimal64 then refuses the whole text. No state is kept between calls.
 */
#include "RedirectParameters.h"

#include <cctype>
#include <limits>

namespace QvApp {
namespace Social {

namespace {

// Splits before decoding, so an encoded "&" or "=" stays part of the value: "a=x%26y" gives a the
// value "x&y". Only the first "=" divides a pair, so "t=ab==" keeps "ab==".
std::map<std::string, std::string> pairs(const std::string& text) {
    std::map<std::string, std::string> out;
    size_t start = 0;
    // start may equal the size, after a trailing "&" or for empty text; substr accepts that
    // position and the empty pair is skipped.
    while (start <= text.size()) {
        size_t amp = text.find('&', start);
        if (amp == std::string::npos) amp = text.size();
        const std::string pair = text.substr(start, amp - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            std::string name = RedirectParameters::percentDecode(pair.substr(0, eq));
            std::string value =
                eq == std::string::npos ? std::string() : RedirectParameters::percentDecode(pair.substr(eq + 1));
            if (!name.empty()) out.emplace(std::move(name), std::move(value));
        }
        start = amp + 1;
    }
    return out;
}

}  // namespace

// Makes one pass and never rereads its output, so "%2541" becomes "%41", not "A".
std::string RedirectParameters::percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string RedirectParameters::percentEncode(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // As unsigned char, bytes above 127 stay positive, so both digit indexes lie within 0 to 15; a
    // space, 0x20, becomes "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::map<std::string, std::string> RedirectParameters::fragment(const std::string& url) {
    const size_t hash = url.find('#');
    if (hash == std::string::npos) return {};
    return pairs(url.substr(hash + 1));
}

std::map<std::string, std::string> RedirectParameters::query(const std::string& url) {
    const size_t hash = url.find('#');
    // The fragment is cut off first, so a "?" after the "#" does not start a query.
    const std::string beforeFragment = url.substr(0, hash);
    const size_t mark = beforeFragment.find('?');
    if (mark == std::string::npos) return {};
    return pairs(beforeFragment.substr(mark + 1));
}

bool RedirectParameters::carries(const std::string& url, const std::string& name) {
    for (const auto& params : {query(url), fragment(url)}) {
        auto it = params.find(name);
        if (it != params.end() && !it->second.empty()) return true;
    }
    return false;
}

std::optional<int32_t> RedirectParameters::expiresInSeconds(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    size_t digits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
        value = value * 10 + (text[i] - '0');
        // Lets 2147483648 through, because with a minus it is the smallest 32-bit value; without
        // one the range check below refuses it. Stopping here also keeps a long run of digits from
        // overflowing value.
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int64_t> RedirectParameters::decimal64(const std::string& text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    // At most 19 digits, leading zeros included, stay below 2^64, so value cannot wrap in the
    // loop.
    if (i >= text.size() || text.size() - i > 19) return std::nullopt;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    const uint64_t limit = negative ? static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1
                                    : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (value > limit) return std::nullopt;
    // The magnitude 2^63 does not fit int64_t, so the smallest value is returned directly instead
    // of being cast and negated.
    if (negative) return value == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(value);
    return static_cast<int64_t>(value);
}

}  // namespace Social
}  // namespace QvApp
