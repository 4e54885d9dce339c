#pragma once

#include "social/SocialBases.h"

namespace QvApp {
namespace Social {

// The web-dialog object the framework asks the platform for; the framework's own dialog
// behaviour stands as it is.
class WebDialogPlatform : public WebDialogPlatformBase {
public:
    ~WebDialogPlatform() override = default;
};

}  // namespace Social
}  // namespace QvApp
