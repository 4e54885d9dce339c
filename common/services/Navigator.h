#pragma once

#include <string>
#include <vector>

namespace QvApp {
namespace Services {

// Page navigation. History is a stack of page URIs, not of scenes: every move (back included)
// builds the page anew from its URI through BigFactory and shows it with Director::replaceScene,
// so the leaving scene is disposed and released before the new one enters.
//
// URI -> factory key: the "id" parameter when it names a registered key, else "HomePage" with the
// URI unchanged. Home = "appprotocol://page?id=" + the app name. A page whose creator gives null
// leaves the current page in place. The navigator never goes through ProtocolHandler.
class Navigator {
public:
    static bool navigateToUri(const std::string& uri);
    static bool navigateBack();
    static void navigateToHome();
    // Destroys the current page and builds it again from the same URI.
    static bool reloadCurrentPage();

    static std::string getHomeUri();
    static std::string getCurrentUri();
    static const std::vector<std::string>& getHistory();
    // Factory key a URI opens.
    static std::string getPageKey(const std::string& uri);

    // Back-key priorities: a control that takes the back key (Utilities::addBackKeyListeners)
    // takes the next priority; only the holder of the top priority reacts; 0 = the page itself.
    static int useBackkeyPriority();
    static void unuseCurrentBackkeyPriority();
    static int getCurrentBackkeyPriority();

    // Forgets the history and the back-key priorities (start-up and tests).
    static void reset();

private:
    static bool show(const std::string& uri);
};

}  // namespace Services
}  // namespace QvApp
