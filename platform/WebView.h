#pragma once

// The web view as the ad controls use it, as a model: it keeps the page it was handed and reports
// its navigations; it runs no script but the one the user-agent page defines, and it opens
// nothing by itself. Everything it raises arrives through the UI dispatcher.

#include <functional>
#include <string>

#include "Event.h"
#include "XamlElements.h"

namespace Platform {

class CoreDispatcher;

struct WebViewNavigationStartingArgs {
    enum class Cause { LinkClick, Script, Redirect, PageLoad };
    std::string Uri;
    Cause cause = Cause::LinkClick;
    bool Cancel = false;
};

struct WebViewNavigationCompletedArgs {
    bool IsSuccess = true;
};

class WebView : public Xaml::UIElement {
public:
    explicit WebView(CoreDispatcher* dispatcher);

    std::string DefaultBackgroundColor = "Transparent";

    Event<WebView&, WebViewNavigationStartingArgs&> NavigationStarting;
    Event<WebView&, const WebViewNavigationCompletedArgs&> NavigationCompleted;

    // Shows the page; NavigationCompleted follows through the dispatcher.
    void NavigateToString(const std::string& html);
    // Runs a function of the page: "getUserAgent" of the user-agent page answers the configured
    // agent. `done` gets (true, result), or (false, "") when the page has no such function.
    void InvokeScriptAsync(const std::string& name, std::function<void(bool, const std::string&)> done);

    const std::string& content() const { return _content; }
    int navigationCount() const { return _navigations; }

    // A navigation the page starts (a tap on a link, a script, a redirect): raises
    // NavigationStarting and, whatever its handlers say, goes nowhere.
    void startNavigation(const std::string& uri, WebViewNavigationStartingArgs::Cause cause);

    // The browser's user agent the pages see.
    static std::string userAgent();
    static void setUserAgent(const std::string& agent);

private:
    CoreDispatcher* _dispatcher;
    std::string _content;
    int _navigations = 0;
};

}  // namespace Platform
