#pragma once

#include <functional>
#include <string>

#include "social/SocialBases.h"

namespace QvApp {
namespace Social {

// The app's social manager, registered with the framework at start-up: it starts the framework's
// session and shares links. A share's promise is kept until global event 4 (raised with every share
// outcome); a cancelled promise suppresses the completion call and is released all the same.
class FacebookManager : public FacebookManagerBase {
public:
    // Made on the first call and kept for the run (never autoreleased, never freed).
    static FacebookManager* getInstance();

    bool startSession() override;
    Common::Promise* share(const std::string& appId, const std::string& href,
                           std::function<void(bool)> onComplete) override;

private:
    FacebookManager() = default;
};

}  // namespace Social
}  // namespace QvApp
