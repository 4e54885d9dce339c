/*
 * Runs the request cycle shared by the web ad controls. loadAd makes sure a web view exists,
 * learns the browser's user agent from a small page if the process does not know it yet, and then
 * sends the address from getAdRequestUrl. handleAnswer passes the reply to the subclass's
 * parseAdResponse and ends in showAd, AdError or NoFill. Request callbacks hold a weak pointer and
 * a serial, so answers for a destroyed control or a replaced request are ignored. The remaining
 * helpers supply the values and page pieces from which subclasses build addresses and HTML.
 */
#include "app/ads/RestApiAdControlBase.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "CoreDispatcher.h"
#include "DebugOutput.h"
#include "DeviceIdentity.h"
#include "Launcher.h"
#include "app/ads/AdSettings.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace cocos2d {

using Platform::WebView;
using Platform::WebViewNavigationStartingArgs;

namespace {
// Shared by every web control of the process; only the UI thread touches them.
std::string processUserAgent;
std::string processIpAddress;
std::string processAdvertisingId;

// Default stream formatting gives 320 as "320" and 320.5 as "320.5", where std::to_string would
// give "320.000000".
std::string formatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool isWebAddress(const std::string& url) {
    auto starts = [&](const char* prefix) {
        const std::string p = prefix;
        if (url.size() <= p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}
}  // namespace

RestApiAdControlBase::RestApiAdControlBase(Platform::CoreDispatcher* dispatcher)
    : _dispatcher(dispatcher), _cancellation(std::make_unique<Platform::CancellationTokenSource>()) {
    // Loaded hands over the element itself, so the lambda captures nothing. This starts the first
    // load, which reads the ids and the size, so they have to be set before the control enters the
    // page.
    Loaded = [](Platform::Xaml::UIElement& self) { static_cast<RestApiAdControlBase&>(self).onLoaded(); };
}

RestApiAdControlBase::~RestApiAdControlBase() {
    if (_cancellation) _cancellation->cancel();
    _adError.clear();
}

void RestApiAdControlBase::onLoaded() { loadAd(); }

std::string RestApiAdControlBase::getAdRequestUrl() { return {}; }

std::shared_ptr<AdResponseSchema> RestApiAdControlBase::parseAdResponse(const Platform::HttpResponse&,
                                                                        const std::string&) {
    return nullptr;
}

void RestApiAdControlBase::ensureWebView() {
    // One web view serves both the user agent page and the ads. The control's size is copied only
    // at creation. With a Height of 50 the top margin starts at 50, and showAd sets it to 0 to
    // bring the view into the ad's area.
    if (_webView) return;
    _webView = std::make_shared<WebView>(_dispatcher);
    _webView->Height = Height;
    _webView->Width = Width;
    _webView->HorizontalAlignment = Platform::Xaml::HorizontalAlignment::Stretch;
    _webView->VerticalAlignment = Platform::Xaml::VerticalAlignment::Stretch;
    _webView->DefaultBackgroundColor = "Transparent";
    // It starts pushed down by the ad's height, out of the ad's area.
    _webView->Margin = Platform::Xaml::Thickness{0, Height, 0, 0};
    Append(_webView);
}

void RestApiAdControlBase::loadAd() {
    ensureWebView();
    // The address is built only once the user agent is known, because subclasses put userAgent()
    // into it.
    if (!processUserAgent.empty()) {
        sendRequest(getAdRequestUrl());
        return;
    }
    // The tag tells onNavigationCompleted which page has finished; showAd changes it so that an ad
    // page does not trigger the question again.
    _webView->Tag = "userAgentFragment";
    _webView->NavigationCompleted.remove(_navigationCompletedToken);
    std::weak_ptr<UIElement> weak = weak_from_this();
    _navigationCompletedToken = _webView->NavigationCompleted.add(
        [weak](WebView& sender, const Platform::WebViewNavigationCompletedArgs& args) {
            if (auto self = std::static_pointer_cast<RestApiAdControlBase>(weak.lock()))
                self->onNavigationCompleted(sender, args);
        });
    _webView->NavigateToString(userAgentPage());
}

void RestApiAdControlBase::onNavigationCompleted(WebView& sender, const Platform::WebViewNavigationCompletedArgs&) {
    if (sender.Tag != "userAgentFragment" || !processUserAgent.empty()) return;
    std::weak_ptr<UIElement> weak = weak_from_this();
    // The name must match the function in userAgentPage().
    sender.InvokeScriptAsync("getUserAgent", [weak](bool ok, const std::string& agent) {
        auto self = std::static_pointer_cast<RestApiAdControlBase>(weak.lock());
        if (!self) return;
        if (!ok) {
            // The page did not answer: the next load asks again; this one has no ad.
            self->raiseError("the user agent page did not answer");
            return;
        }
        Platform::outputDebugString("RestApiAdControlBase: user agent " + agent + "\n");
        // Stored already escaped, so subclasses insert it unchanged. Later loads in this process
        // skip the page until resetProcessValues().
        processUserAgent = Platform::escapeUriComponent(agent);
        if (self->_webView) self->_webView->NavigationCompleted.remove(self->_navigationCompletedToken);
        self->sendRequest(self->getAdRequestUrl());
    });
}

void RestApiAdControlBase::sendRequest(const std::string& url) {
    _httpClient = std::make_unique<Platform::HttpClient>(_dispatcher);
    _cancellation = std::make_unique<Platform::CancellationTokenSource>();
    // The callback compares this number with its own: if request 2 starts while 1 is running, the
    // answer to 1 finds _requestSerial at 2 and is dropped.
    const unsigned serial = ++_requestSerial;
    _requestHost = hostOf(url);
    if (!isWebAddress(url) || _requestHost.empty()) {
        // No configured server (or no usable address): nothing is sent.
        std::weak_ptr<UIElement> weak = weak_from_this();
        // Posted through the dispatcher, the error is raised as a separate task; without a
        // dispatcher it is raised before sendRequest returns.
        auto fail = [weak, serial]() {
            auto self = std::static_pointer_cast<RestApiAdControlBase>(weak.lock());
            if (self && self->_requestSerial == serial) self->raiseError("no ad server is configured");
        };
        if (_dispatcher)
            _dispatcher->runAsync(Platform::CoreDispatcherPriority::Normal, fail);
        else
            fail();
        return;
    }
    // The address carries device values: only its host is logged.
    Platform::outputDebugString("RestApiAdControlBase: request to " + _requestHost + "\n");
    Platform::HttpClient::setTimeoutMs(AdSettings::current().requestTimeoutMs);
    std::weak_ptr<UIElement> weak = weak_from_this();
    _httpClient->getAsync(url, _cancellation->token(), [weak, serial](const Platform::HttpResponse& response) {
        auto self = std::static_pointer_cast<RestApiAdControlBase>(weak.lock());
        if (!self || self->_requestSerial != serial) return;
        self->handleAnswer(response);
    });
}

// An answer has one outcome: AdError when cancelled, incomplete, not status 200 or unreadable,
// NoFill when the record has no ad, otherwise the page. A 204 is an error here although it is a
// success status.
void RestApiAdControlBase::handleAnswer(const Platform::HttpResponse& response) {
    if (response.cancelled) return raiseError("cancelled");
    if (!response.completed) return raiseError(response.error);
    if (!response.isSuccessStatus() || response.status != 200)
        return raiseError("status " + std::to_string(response.status));
    std::shared_ptr<AdResponseSchema> record;
    // Parsers may throw; what derives from std::exception becomes an AdError instead of leaving
    // the HTTP callback.
    try {
        record = parseAdResponse(response, response.body);
    } catch (const std::exception& e) {
        return raiseError(std::string("unreadable answer: ") + e.what());
    }
    if (!record) return raiseError("unreadable answer");
    if (!record->HasAd) return raiseNoFill();
    showAd(*record);
}

void RestApiAdControlBase::showAd(const AdResponseSchema& record) {
    ensureWebView();
    _adShown = true;
    _webView->Margin = Platform::Xaml::Thickness{0, 0, 0, 0};
    Platform::outputDebugString("RestApiAdControlBase: " + _requestHost + " answered an ad page of " +
                                std::to_string(record.Html.size()) + " characters\n");
    _webView->Tag = "adFragment";
    std::weak_ptr<UIElement> weak = weak_from_this();
    _webView->NavigationCompleted.remove(_navigationCompletedToken);
    _navigationCompletedToken = _webView->NavigationCompleted.add(
        [weak](WebView& sender, const Platform::WebViewNavigationCompletedArgs& args) {
            if (auto self = std::static_pointer_cast<RestApiAdControlBase>(weak.lock()))
                self->onNavigationCompleted(sender, args);
        });
    _webView->NavigateToString(record.Html);
    _webView->NavigationStarting.remove(_navigationStartingToken);
    // When the control is gone but the web view still lives, navigation is cancelled as well.
    _navigationStartingToken =
        _webView->NavigationStarting.add([weak](WebView& sender, WebViewNavigationStartingArgs& args) {
            if (auto self = std::static_pointer_cast<RestApiAdControlBase>(weak.lock()))
                self->onNavigationStarting(sender, args);
            else
                args.Cancel = true;
        });
}

// Decides what a tap does: only a link click to an http or https address opens, and it opens
// through the launcher and not in the web view. A redirect by script or a "mailto:" link is
// dropped.
void RestApiAdControlBase::onNavigationStarting(WebView&, WebViewNavigationStartingArgs& args) {
    // The ad page never navigates itself away.
    args.Cancel = true;
    using Cause = WebViewNavigationStartingArgs::Cause;
    if (args.cause != Cause::LinkClick) {
        Platform::outputDebugString("RestApiAdControlBase: a navigation the ad started by itself was dropped\n");
        return;
    }
    if (!isWebAddress(args.Uri)) {
        Platform::outputDebugString("RestApiAdControlBase: a tap on the ad led to no web address; dropped\n");
        return;
    }
    Platform::outputDebugString("RestApiAdControlBase: a tap on the ad opens " + hostOf(args.Uri) + "\n");
    Platform::Launcher::launchUri(args.Uri);
}

void RestApiAdControlBase::stopAd() {
    _cancellation->cancel();
    if (_adShown && _webView) {
        _webView->NavigationStarting.remove(_navigationStartingToken);
        _webView->NavigationCompleted.remove(_navigationCompletedToken);
    }
}

void RestApiAdControlBase::raiseError(const std::string& why) {
    Platform::outputDebugString("RestApiAdControlBase: " + (_requestHost.empty() ? std::string("no server") : _requestHost) +
                                ": AdError (" + why + ")\n");
    raise("AdError", "Ad failed to load");
}

void RestApiAdControlBase::raiseNoFill() {
    Platform::outputDebugString("RestApiAdControlBase: " + _requestHost + ": NoFill\n");
    raise("NoFill", "Ad not available");
}

// The control must be owned by a shared_ptr, or shared_from_this() throws std::bad_weak_ptr.
void RestApiAdControlBase::raise(const char* code, const char* message) {
    _adShown = false;
    AdAdapterErrorEventArgs args{code, message};
    auto keep = shared_from_this();  // a handler may drop the last other reference
    _adError.raise(*this, args);
}

std::string RestApiAdControlBase::getIpAddress() {
    // Only a non-empty address is cached, so a lookup that finds none is tried again next time.
    if (!processIpAddress.empty()) return processIpAddress;
    processIpAddress = Platform::DeviceIdentity::defaultRouteAddress();
    return processIpAddress;
}

std::string RestApiAdControlBase::getAdvertisingId() {
    // Once a non-empty id is cached, a later change of the settings is not seen until
    // resetProcessValues().
    if (!processAdvertisingId.empty()) return processAdvertisingId;
    processAdvertisingId = AdSettings::current().advertisingId;
    return processAdvertisingId;
}

std::string RestApiAdControlBase::getHashedDeviceId() {
    // Trailing slashes are cut so that one folder gives one token however its path ends; a lone
    // "/" is kept.
    std::string folder = FileUtils::getInstance()->getWritablePath();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return Platform::DeviceIdentity::md5Hex(Platform::DeviceIdentity::packageToken(folder));
}

// Reads the leading number and clamps it to int: "45s" gives 45, "abc" gives 0, "3000000000" gives
// 2147483647. A number too big even for long long fails the read and gives 0.
int RestApiAdControlBase::parseInt(const std::string& text) {
    std::istringstream in(text);
    long long value = 0;
    if (!(in >> value)) return 0;
    if (value > 2147483647LL) return 2147483647;
    if (value < -2147483647LL - 1) return -2147483647 - 1;
    return static_cast<int>(value);
}

std::string RestApiAdControlBase::userAgent() { return processUserAgent; }

void RestApiAdControlBase::resetProcessValues() {
    processUserAgent.clear();
    processIpAddress.clear();
    processAdvertisingId.clear();
}

std::string RestApiAdControlBase::userAgentPage() {
    return "<!DOCTYPE html>\n"
           "<html>\n"
           "  <head>\n"
           "    <script type = 'text/javascript'>\n"
           "      function getUserAgent() {\n"
           "        return navigator.userAgent;\n"
           "      }\n"
           "    </script>\n"
           "  </head>\n"
           "  <body>\n"
           "  </body>\n"
           "</html>\n";
}

std::string RestApiAdControlBase::pageStart() { return "<!DOCTYPE html>\n<html>\n<head>\n"; }

std::string RestApiAdControlBase::fixedViewport() {
    return "<meta name=\"viewport\" content=\"width=device-width,height=device-height,initial-scale=1,maximum-scale=1,"
           "user-scalable=no\">";
}

std::string RestApiAdControlBase::sizedViewport(double width, double height) {
    return "<meta name=\"viewport\" content=\"width=" + formatNumber(width) + ",height=" + formatNumber(height) +
           ",initial-scale=1,maximum-scale=1,user-scalable=0\">";
}

std::string RestApiAdControlBase::headEnd() { return "</head>\n"; }

std::string RestApiAdControlBase::centredBody() {
    return "<body style=\"text-align:center; margin:0; padding:0; overflow:hidden;\">\n";
}

std::string RestApiAdControlBase::bodyEnd() { return "</body>\n"; }

// afterload() runs as soon as the parser reaches it and uses document.body, so the script has to
// come after the ad's markup. The flag changes only the indentation.
std::string RestApiAdControlBase::overflowScript(bool fourSpaces) {
    return std::string(fourSpaces ? "    " : "   ") +
           "<script type = 'text/javascript'>\n"
           "      function afterload() {\n"
           "        document.body.style.overflow = \"hidden\";\n"
           "      };\n"
           "      afterload();\n"
           "    </script>\n";
}

std::string RestApiAdControlBase::pageEnd() { return "</html>\n"; }

// %s and %d both take the next value as text. Inserted text is not scanned again: "a=%s&b=%d" with
// "x%s" and "5" gives "a=x%s&b=5". A slot without a value becomes empty, spare values are ignored,
// and a % before another character is copied.
std::string RestApiAdControlBase::fill(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size() + 64);
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
            if (next < values.size()) out += values[next];
            ++next;
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

std::string RestApiAdControlBase::hostOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const auto start = scheme + 3;
    // The cut at "/", "?" or "#" comes before the search for "@", so "h/a@b" gives "h" and not
    // "b". A port stays: "u:p@h:80/x" gives "h:80".
    const auto end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);  // never credentials
    return host;
}

}  // namespace cocos2d
