/*
 * Models a web view's navigations and script calls without a browser. NavigateToString keeps the
 * page and reports its completion, and InvokeScriptAsync searches that page's text for the
 * function asked for. Both answer through the dispatcher, or before they return when there is
 * none. The user agent is one string for the whole process, behind a mutex.
 */
#include "WebView.h"

#include <memory>
#include <mutex>

#include "CoreDispatcher.h"

namespace Platform {

namespace {
std::mutex agentMutex;
// Callers hold agentMutex for as long as they use the reference.
std::string& agentRef() {
    static std::string agent = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Curiola/1.0";
    return agent;
}
}  // namespace

std::string WebView::userAgent() {
    std::lock_guard<std::mutex> lock(agentMutex);
    return agentRef();
}

void WebView::setUserAgent(const std::string& agent) {
    std::lock_guard<std::mutex> lock(agentMutex);
    agentRef() = agent;
}

WebView::WebView(CoreDispatcher* dispatcher) : _dispatcher(dispatcher) {}

void WebView::NavigateToString(const std::string& html) {
    _content = html;
    ++_navigations;
    // Two pages in a row get the numbers 1 and 2. When the first page's callback runs after that,
    // the counter reads 2 and it raises nothing.
    const int navigation = _navigations;
    // The posted callback does not keep the view alive. The view must be owned by a shared_ptr, or
    // this is empty and no completion is raised.
    std::weak_ptr<UIElement> weak = weak_from_this();
    auto complete = [weak, navigation]() {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        // A newer page replaced this one before it finished: only the newer one completes.
        if (!self || self->_navigations != navigation) return;
        self->NavigationCompleted.raise(*self, WebViewNavigationCompletedArgs{});
    };
    if (_dispatcher)
        _dispatcher->runAsync(CoreDispatcherPriority::Normal, complete);
    else
        complete();
}

void WebView::InvokeScriptAsync(const std::string& name, std::function<void(bool, const std::string&)> done) {
    // The match is literal: "function getUserAgent(" is found, the same with a space before the
    // bracket is not.
    const bool defined = _content.find("function " + name + "(") != std::string::npos;
    const bool known = name == "getUserAgent";
    const std::string result = defined && known ? userAgent() : std::string();
    auto finish = [done = std::move(done), ok = defined && known, result]() { done(ok, result); };
    if (_dispatcher)
        _dispatcher->runAsync(CoreDispatcherPriority::Normal, finish);
    else
        finish();
}

void WebView::startNavigation(const std::string& uri, WebViewNavigationStartingArgs::Cause cause) {
    WebViewNavigationStartingArgs args;
    args.Uri = uri;
    args.cause = cause;
    NavigationStarting.raise(*this, args);
}

}  // namespace Platform
