#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "utils/Url.h"

namespace QvApp {
namespace Common {

// Routes app-protocol links (buttons, tiles, footers) to whoever handles them.
//
// A registered URI matches a link when scheme and host agree (case-insensitive; the "page" and
// "scene" hosts are one route, as both open pages) and every parameter
// of the registered URI is present in the link with the same value; extra parameters do not stop
// the match. So a link to a page guarded by a handler (the parents' corner behind its gate) always
// reaches that handler, whatever it carries besides.
//
// A link is read once, where it enters: execute parses it, matches it against the routes (read
// when they were registered) and hands the read link on to the navigator.
class ProtocolHandler {
public:
    using Handler = std::function<bool(std::string uri)>;

    static const std::string GoHome;            // "appprotocol://home"
    static const std::string PlayNow;           // "appprotocol://page?id=PlayGroundPage&type=play"
    static const std::string HomePageMoreApps;  // "appprotocol://moreapps"
    static const std::string RateUs;            // "appprotocol://rateus"

    static ProtocolHandler* getInstance();

    void registerwithProtocolHandler(const std::string& uri, Handler handler);
    void unregisterAll();

    // True when handled. Matching handlers run in registration order, each given the URI it
    // registered, until one answers true; when handlers matched but none answered true, the answer
    // is false. A link no handler matches takes the built-in routes: GoHome -> home page; "appprotocol://page|scene?..." -> Navigator;
    // "http(s)://..." -> the platform's launcher; RateUs -> the store page. Anything else: false
    // and one log line.
    bool execute(const std::string& uri);

    static bool matches(const std::string& registered, const std::string& uri);
    static bool matches(const Url& registered, const Url& link);
    // Whether a registered handler matches the link (execute would not take a built-in route).
    bool claims(const std::string& uri) const;

private:
    ProtocolHandler() = default;

    struct Route {
        std::string uri;
        Url read;  // the uri, parsed at registration
        Handler handler;
    };
    std::vector<Route> _handlers;
};

}  // namespace Common
}  // namespace QvApp
