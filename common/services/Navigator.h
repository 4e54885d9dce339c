#pragma once

#include <string>
#include <vector>

namespace QvApp {
namespace Common {
class Url;
}

namespace Services {

// Page navigation. History is a stack of page URIs, not of scenes: every move (back included)
// builds the page anew from its URI through BigFactory and shows it with Director::replaceScene,
// so the leaving scene is disposed and released before the new one enters.
//
// URI -> factory key: the "id" parameter when it names a registered key, else "HomePage" with the
// URI unchanged. Home = "appprotocol://page?id=" + the app name. A page whose creator gives null
// leaves the current page in place. The navigator never goes through ProtocolHandler.
//
// A move reads its link once: the navigator takes the page key from the read link and hands the
// page's creator the link's text (the node factory's creators take text and read it themselves).
class Navigator {
public:
    static bool navigateToUri(const std::string& uri);
    // The same, with the link already read by whoever it came through (the protocol router).
    static bool navigateToUri(const std::string& uri, const Common::Url& link);
    static bool navigateBack();
    static void navigateToHome();
    // Destroys the current page and builds it again from the same URI.
    static bool reloadCurrentPage();

    static std::string getHomeUri();
    static std::string getCurrentUri();
    static const std::vector<std::string>& getHistory();
    // Factory key a URI opens.
    static std::string getPageKey(const std::string& uri);
    static std::string getPageKey(const Common::Url& link);

    // Back-key priorities: a control that takes the back key (Utilities::addBackKeyListeners)
    // takes the next priority; only the holder of the top priority reacts; 0 = the page itself.
    static int useBackkeyPriority();
    static void unuseCurrentBackkeyPriority();
    static int getCurrentBackkeyPriority();

    // Forgets the history and the back-key priorities (start-up and tests).
    static void reset();

private:
    static bool show(const std::string& uri, const Common::Url& link);
};

}  // namespace Services
}  // namespace QvApp
