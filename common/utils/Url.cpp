/*
 * Splits an address into protocol, host, path and an ordered parameter list, and writes it back
 * from those parts. A constructor runs parse, which cuts the text and hands the query to
 * parseQuery; splitPairs and decode then fill _params. _derived is computed from _params by
 * rebuildDerived, so each change to _params has to end with that call. Lookups try _params first
 * and fall back to _derived, while getUri writes _params alone. The parse counter is one
 * process-wide object shared by all Url objects.
 */
#include "utils/Url.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "base/Log.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Common {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes %XX; a broken escape stays as written and is reported through `broken`.
std::string decode(const std::string& s, bool& broken) {
    // One pass only, so decoded text is not decoded again: "%2541" becomes "%41".
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%') {
            // An escape cut off by the end of the text counts as broken, like one with a non-hex
            // digit. Just the "%" is copied then, and the loop goes on with the next character.
            int hi = i + 1 < s.size() ? hexValue(s[i + 1]) : -1;
            int lo = i + 2 < s.size() ? hexValue(s[i + 2]) : -1;
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
            broken = true;
        }
        out.push_back(s[i]);
    }
    return out;
}

// Writes `c` as %XX when it is one of `special` or a control byte, else as it is.
void encodeChar(std::string& out, char c, const char* special) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || std::strchr(special, c)) {
        static const char* hex = "0123456789ABCDEF";
        out += '%';
        out += hex[u >> 4];
        out += hex[u & 0xF];
    } else {
        out.push_back(c);
    }
}

// Keys never carry a separator, an "=" or a brace as they are.
std::string encodeKey(const std::string& k) {
    std::string out;
    out.reserve(k.size());
    for (char c : k) encodeChar(out, c, "%&={}");
    return out;
}

// "{...}" whose first brace closes exactly at the end.
bool isOneBraceGroup(const std::string& v) {
    if (v.empty() || v.front() != '{') return false;
    int depth = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '{') ++depth;
        // "{a}{b}" is refused: depth is back to 0 after the third character, not at the sixth.
        // Text whose braces never balance leaves the loop and is refused too.
        if (v[i] == '}' && --depth == 0) return i + 1 == v.size();
    }
    return false;
}

// A value that is one balanced brace group is written as it is (its inner pairs stay readable);
// any other value escapes what would change how it reads back.
std::string encodeValue(const std::string& v) {
    bool controls = false;
    for (char c : v) controls = controls || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    // Written raw because parseQuery also keeps a value raw when it starts with "{". "{a}{b}"
    // fails the test and goes out as "%7Ba%7D%7Bb%7D", which starts with "%" and so is decoded on
    // reading.
    if (!controls && isOneBraceGroup(v)) return v;
    std::string out;
    out.reserve(v.size());
    for (char c : v) encodeChar(out, c, "%&{}");
    return out;
}

// Index just past the "}" matching the "{" at `open`; s.size() when it never closes.
size_t matchBrace(const std::string& s, size_t open) {
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == '{') ++depth;
        if (s[i] == '}' && --depth == 0) return i + 1;
    }
    return s.size();
}

// Splits "k=v<sep>k={..}<sep>..." at top level into pairs. `seps` lists the separators.
std::vector<std::pair<std::string, std::string>> splitPairs(const std::string& q, const char* seps, bool& unclosed) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t i = 0;
    while (i < q.size()) {
        size_t eq = std::string::npos;
        size_t j = i;
        while (j < q.size() && !std::strchr(seps, q[j])) {
            if (q[j] == '=' && eq == std::string::npos) {
                eq = j;
                if (j + 1 < q.size() && q[j + 1] == '{') {
                    size_t end = matchBrace(q, j + 1);
                    if (end == q.size() && q.back() != '}') unclosed = true;
                    // Jumps over the group, so separators inside it are not seen; text after the
                    // "}" still belongs to the value until the next separator. A group that never
                    // closes takes the rest of the query: "q={a&b=1" is one pair.
                    j = end;
                    continue;
                }
            }
            ++j;
        }
        // Empty pieces are dropped, so "a=1&&b=2" gives two pairs. A piece without "=" becomes a
        // key with an empty value.
        if (j > i) {
            if (eq == std::string::npos)
                pairs.emplace_back(q.substr(i, j - i), "");
            else
                pairs.emplace_back(q.substr(i, eq - i), q.substr(eq + 1, j - eq - 1));
        }
        i = j + 1;
    }
    return pairs;
}

// The text whose parses are counted; `watching` keeps the unwatched parse at one atomic read.
struct ParseWatch {
    std::atomic<bool> watching{false};
    std::mutex mutex;
    std::string text;
    int count = 0;
};

ParseWatch& parseWatch() {
    static ParseWatch watch;
    return watch;
}

void countParse(const std::string& uri) {
    ParseWatch& watch = parseWatch();
    if (!watch.watching.load(std::memory_order_relaxed)) return;
    std::lock_guard<std::mutex> lock(watch.mutex);
    if (uri == watch.text) ++watch.count;
}

}  // namespace

void Url::watchParses(const std::string& text) {
    ParseWatch& watch = parseWatch();
    std::lock_guard<std::mutex> lock(watch.mutex);
    watch.text = text;
    watch.count = 0;
    // Set last, once text and count are ready. Each call resets the count, so read parsesWatched
    // before stopping the watch.
    watch.watching = !text.empty();
}

int Url::parsesWatched() {
    ParseWatch& watch = parseWatch();
    std::lock_guard<std::mutex> lock(watch.mutex);
    return watch.count;
}

Url::Url() = default;
Url::Url(const char* uri) { parse(uri ? uri : ""); }
Url::Url(const std::string& uri) { parse(uri); }

void Url::parse(const std::string& uri) {
    countParse(uri);
    std::string rest = uri;
    size_t scheme = rest.find("://");
    size_t firstQuery = rest.find('?');
    if (scheme != std::string::npos && (firstQuery == std::string::npos || scheme < firstQuery)) {
        _protocol = rest.substr(0, scheme);
        _hasAuthority = true;
        rest = rest.substr(scheme + 3);
        size_t end = rest.find_first_of("/?");
        _host = rest.substr(0, end);
        rest = end == std::string::npos ? "" : rest.substr(end);
        size_t q = rest.find('?');
        _path = rest.substr(0, q);
        rest = q == std::string::npos ? "" : rest.substr(q + 1);
    } else {
        size_t q = rest.find('?');
        _path = rest.substr(0, q);
        rest = q == std::string::npos ? "" : rest.substr(q + 1);
    }
    parseQuery(rest);
}

void Url::parseQuery(const std::string& query) {
    bool unclosed = false;
    bool broken = false;
    for (auto& kv : splitPairs(query, "&", unclosed)) {
        std::string key = decode(kv.first, broken);
        // The test looks at the raw text, before decoding. A brace group is stored undecoded, and
        // rebuildDerived decodes its inner values one by one.
        std::string value = (!kv.second.empty() && kv.second.front() == '{') ? kv.second : decode(kv.second, broken);
        bool replaced = false;
        for (auto& p : _params) {
            if (p.first == key) {
                // The last duplicate wins but keeps the first one's place: "a=1&b=2&a=3" gives
                // a=3, then b=2. This keeps each key unique in _params, which removeParam relies
                // on.
                p.second = value;
                replaced = true;
                break;
            }
        }
        if (!replaced) _params.emplace_back(key, value);
    }
    if (unclosed) cocos2d::log("Url::parse: unclosed \"{\" in query \"%s\"", query.c_str());
    if (broken) cocos2d::log("Url::parse: malformed %%-escape kept as written in \"%s\"", query.c_str());
    rebuildDerived();
}

void Url::rebuildDerived() {
    _derived.clear();
    for (const auto& p : _params) {
        const std::string& v = p.second;
        if (v.empty() || v.front() != '{') continue;
        std::string inner = v.substr(1, v.back() == '}' ? v.size() - 2 : v.size() - 1);
        bool unclosed = false;
        for (auto& kv : splitPairs(inner, "&,", unclosed)) {
            bool broken = false;
            // Trimming comes before decoding, so an escaped space survives: "{a= %20x}" gives "
            // x". Only one level is opened: "q={a={b=1}}" gives q_a = "{b=1}" and no entry for b.
            _derived[p.first + "_" + Utilities::trim(kv.first)] = decode(Utilities::trim(kv.second), broken);
        }
    }
}

std::string Url::getParam(const std::string& key) const {
    for (const auto& p : _params)
        if (p.first == key) return p.second;
    // Reached only when no explicit parameter has this name. A missing key gives "", so use
    // hasParam to tell it from an empty value.
    auto it = _derived.find(key);
    return it == _derived.end() ? std::string() : it->second;
}

bool Url::hasParam(const std::string& key) const {
    for (const auto& p : _params)
        if (p.first == key) return true;
    return _derived.count(key) > 0;
}

std::map<std::string, std::string> Url::getParamMap() const {
    std::map<std::string, std::string> m(_derived.begin(), _derived.end());
    for (const auto& p : _params) m[p.first] = p.second;
    return m;
}

void Url::addParam(const std::string& key, const std::string& value) {
    for (auto& p : _params) {
        if (p.first == key) {
            p.second = value;
            rebuildDerived();
            return;
        }
    }
    _params.emplace_back(key, value);
    rebuildDerived();
}

void Url::addParam(const std::string& key, const char* value) { addParam(key, std::string(value ? value : "")); }
void Url::addParam(const std::string& key, int value) { addParam(key, Utilities::itos(value)); }
void Url::addParam(const std::string& key, float value) { addParam(key, Utilities::ftos(value)); }

// A derived key such as "q1_id" cannot be removed by itself: nothing in _params matches, and the
// rebuild brings it back from "q1".
void Url::removeParam(const std::string& key) {
    for (auto it = _params.begin(); it != _params.end(); ++it) {
        if (it->first == key) {
            _params.erase(it);
            break;
        }
    }
    rebuildDerived();
}

std::string Url::getUri() const {
    std::string out;
    if (_hasAuthority || !_protocol.empty() || !_host.empty()) out = _protocol + "://" + _host;
    out += _path;
    if (!_params.empty()) {
        out += '?';
        bool first = true;
        for (const auto& p : _params) {
            if (!first) out += '&';
            first = false;
            // The "=" is written even for an empty value, so "?flag" comes back as "?flag=", which
            // reads the same.
            out += encodeKey(p.first) + "=" + encodeValue(p.second);
        }
    }
    return out;
}

std::string Url::updateParam(const std::string& uri, const std::string& key, const std::string& value) {
    Url url(uri);
    url.addParam(key, value);
    return url.getUri();
}

}  // namespace Common
}  // namespace QvApp
