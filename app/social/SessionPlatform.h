#pragma once

#include <list>
#include <string>

#include "social/SocialBases.h"

namespace QvApp {
namespace Social {

// The platform side of the framework's login session: an open logs in (cached token or the login
// dialog) for the permissions' scopes text; a close forgets the cached token and reports state 7.
class SessionPlatform : public SessionPlatformBase {
public:
    ~SessionPlatform() override = default;
    void open(const std::list<std::string>& permissions) override;
    void close() override;
};

}  // namespace Social
}  // namespace QvApp
