/*
 * Passes the framework's session open and close on to UserConnectControls with the permissions
 * joined into one text; that class reports how an open ends, while a close is reported here.
 */
#include "SessionPlatform.h"

#include <vector>

#include "ScopesText.h"
#include "app/social/UserConnectControls.h"
#include "services/AppManager.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Social {

void SessionPlatform::open(const std::list<std::string>& permissions) {
    cocos2d::UserConnectControls::getInstance()->openSession(joinScopes(permissions));
}

void SessionPlatform::close() {
    std::list<std::string> permissions;
    if (Session* session = Session::getActiveSession()) permissions = session->getPermissions();
    const std::vector<std::string> names(permissions.begin(), permissions.end());
    // The text must equal the one open passes for the same list, since it selects the cache entry.
    // State 7 follows whatever the clearing returns.
    cocos2d::UserConnectControls::getInstance()->clearSessionCache(
        Common::Utilities::convertStringListToString(names, ","));
    if (auto* manager = Services::AppManager::get()->getFacebookManagerInstance())
        manager->updateSessionState(7, permissions, nullptr);
}

}  // namespace Social
}  // namespace QvApp
