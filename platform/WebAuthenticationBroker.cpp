/*
 * Walks a sign-in's redirects one GET at a time, so that each address can be compared with the
 * callback before it is fetched. AuthenticateAsync runs authenticate on a detached thread.
 * authenticate loops over the current address: readHeader catches the Location header during the
 * transfer, and resolveLocation turns it into the next absolute address. The loop ends at the
 * callback, at a page that does not redirect, at an error or after too many hops. The curl handle,
 * the headers and the result are local to one call.
 */
#include "WebAuthenticationBroker.h"

#include "network/CurlLibrary.h"

#include <cctype>
#include <mutex>
#include <thread>

#include "base/Log.h"

namespace Platform {
namespace Web {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// "scheme://authority" of an absolute address; "" when it has none.
std::string origin(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    // The search starts past "://" so that its own slashes do not match. When nothing follows the
    // authority, end is npos and substr keeps the whole address.
    const size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}

// The host alone, for log lines: addresses carry secrets in their query and fragment.
std::string hostOf(const std::string& url) {
    std::string o = origin(url);
    const size_t scheme = o.find("://");
    return scheme == std::string::npos ? std::string("(no host)") : o.substr(scheme + 3);
}

struct Headers {
    std::string location;
};

// Claims the whole body as consumed: curl takes any smaller count as a write error and aborts the
// transfer.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

// curl calls this once per header line, with data that is not null-terminated, hence the explicit
// length. An interim response comes with its own status line, which clears the location, so only
// the last response's Location is left at the end. Returning anything but the full length would
// abort the transfer.
size_t readHeader(char* data, size_t size, size_t count, void* user) {
    const size_t length = size * count;
    std::string line(data, length);
    static const std::string name = "location:";
    if (startsWithNoCase(line, name)) {
        std::string value = line.substr(name.size());
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.erase(value.begin());
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        static_cast<Headers*>(user)->location = value;
    } else if (startsWithNoCase(line, "http/")) {
        static_cast<Headers*>(user)->location.clear();  // a new response begins
    }
    return length;
}

}  // namespace

std::string WebAuthenticationBroker::resolveLocation(const std::string& base, const std::string& location) {
    if (startsWithNoCase(location, "http://") || startsWithNoCase(location, "https://")) return location;
    // Another scheme ("file:", "javascript:"): kept as it is, and the dialog refuses to go there.
    const size_t colon = location.find(':');
    // A colon belongs to a scheme only when it stands before any "/", "?" or "#". In "a/b:c" the
    // slash at 1 comes before the colon at 3, so it is a relative path. When none of the three
    // occurs, npos is greater than any colon position and the test passes.
    if (colon != std::string::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(location[0])) &&
        location.find_first_of("/?#") > colon) {
        bool scheme = true;
        for (size_t i = 0; i < colon; ++i) {
            const unsigned char c = static_cast<unsigned char>(location[i]);
            scheme = scheme && (std::isalnum(c) || c == '+' || c == '-' || c == '.');
        }
        if (scheme) return location;
    }
    // "//host/path" takes over only the base's scheme. For an "https" base the "://" is found at
    // 5, so the first 6 characters, "https:", are kept.
    if (location.rfind("//", 0) == 0) {
        const size_t scheme = base.find("://");
        return base.substr(0, scheme == std::string::npos ? 0 : scheme + 1) + location;
    }
    const std::string root = origin(base);
    if (!location.empty() && location[0] == '/') return root + location;
    // Relative to the base's folder (its path up to the last "/", without query or fragment).
    std::string path = base.substr(root.size());
    // The query goes first because it may hold slashes of its own. A base path "/a/b?next=/c"
    // becomes "/a/b", then the folder "/a/", and the location "d" gives "/a/d". A base without a
    // path gets "/".
    path = path.substr(0, path.find_first_of("?#"));
    const size_t slash = path.rfind('/');
    path = slash == std::string::npos ? "/" : path.substr(0, slash + 1);
    return root + path + location;
}

WebAuthenticationResult WebAuthenticationBroker::authenticate(WebAuthenticationOptions, const std::string& requestUri,
                                                              const std::string& callbackUri) {
    WebAuthenticationResult result;
    const cocos2d::network::CurlLibrary* lib = cocos2d::network::curlLibrary();
    if (!lib) {
        result.ResponseStatus = WebAuthenticationStatus::ErrorHttp;
        return result;
    }
    std::string address = requestUri;
    // With MaxRedirects at 10 the hops run from 0 to 10: the request address and ten redirects.
    // The target of an eleventh redirect is neither compared nor fetched.
    for (int hop = 0; hop <= MaxRedirects; ++hop) {
        // Tested before the scheme check below, so a callback with a scheme that cannot be fetched
        // still ends in Success. An empty callback would be a prefix of every address, so it is
        // ruled out first. The comparison is case-sensitive.
        if (!callbackUri.empty() && address.rfind(callbackUri, 0) == 0) {
            result.ResponseStatus = WebAuthenticationStatus::Success;
            result.ResponseData = address;
            return result;
        }
        if (!startsWithNoCase(address, "http://") && !startsWithNoCase(address, "https://")) {
            cocos2d::log("WebAuthenticationBroker: not a web address; the dialog ends");
            result.ResponseStatus = WebAuthenticationStatus::ErrorHttp;
            return result;
        }
        CURL* curl = lib->easyInit();
        if (!curl) {
            result.ResponseStatus = WebAuthenticationStatus::ErrorHttp;
            return result;
        }
        Headers headers;
        lib->easySetopt(curl, CURLOPT_URL, address.c_str());
        lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // curl must not follow redirects itself, or it would run past the callback address without
        // the loop seeing it.
        lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // Without this curl may use signals for its timeouts, which does not work reliably with
        // several threads.
        lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
        // The limit holds for one transfer, connecting included. Eleven fetches of up to 30 s each
        // can keep a dialog going for about 330 s.
        lib->easySetopt(curl, CURLOPT_TIMEOUT, 30L);
        lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
        lib->easySetopt(curl, CURLOPT_HEADERFUNCTION, readHeader);
        lib->easySetopt(curl, CURLOPT_HEADERDATA, &headers);
        const CURLcode code = lib->easyPerform(curl);
        long status = 0;
        lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // The status is read before this call, which frees the handle. The result is judged only
        // afterwards, so every exit below leaves no handle behind.
        lib->easyCleanup(curl);

        if (code != CURLE_OK) {
            cocos2d::log("WebAuthenticationBroker: %s did not answer: %s", hostOf(address).c_str(),
                         lib->easyStrerror(code));
            result.ResponseStatus = WebAuthenticationStatus::ErrorHttp;
            return result;
        }
        if (status >= 400) {
            cocos2d::log("WebAuthenticationBroker: %s answered HTTP %ld", hostOf(address).c_str(), status);
            result.ResponseStatus = WebAuthenticationStatus::ErrorHttp;
            result.ResponseErrorDetail = static_cast<uint32_t>(status);
            return result;
        }
        // A 3xx answer without a Location ends here too, since it names no next address.
        if (status < 300 || status >= 400 || headers.location.empty()) {
            // A page for a person to act on; nobody is there to act.
            result.ResponseStatus = WebAuthenticationStatus::UserCancel;
            return result;
        }
        address = resolveLocation(address, headers.location);
    }
    cocos2d::log("WebAuthenticationBroker: more than %d redirects; the dialog ends", MaxRedirects);
    result.ResponseStatus = WebAuthenticationStatus::ErrorHttp;
    return result;
}

// The strings are captured by value because the caller's may be gone before the thread reads them.
// Nobody can join the detached thread, so whatever `completed` refers to must stay valid until it
// has run. An exception that leaves it would terminate the process.
void WebAuthenticationBroker::AuthenticateAsync(WebAuthenticationOptions options, const std::string& requestUri,
                                                const std::string& callbackUri, Completed completed) {
    std::thread([options, requestUri, callbackUri, completed = std::move(completed)] {
        WebAuthenticationResult result = authenticate(options, requestUri, callbackUri);
        if (completed) completed(result);
    }).detach();
}

}  // namespace Web
}  // namespace Platform
