/*
 * Holds the reference screen classes and turns the outcomes of the social calls into app state: a
 * connect token is kept for getFacebookToken, while a share ends as a ShareOutcome event carrying
 * 0 for success or -1 for an error.
 */
#include "services/PlatformInteropBase.h"

#include "services/Constants.h"
#include "services/GlobalEventHub.h"

namespace QvApp {
namespace Common {

const ScreenResource PlatformInteropBase::SmallScreen{960.0f, 540.0f, "iphone"};
const ScreenResource PlatformInteropBase::MediumScreen{1366.0f, 768.0f, "ipad"};
const ScreenResource PlatformInteropBase::LargeScreen{1980.0f, 1080.0f, "ipadhd"};

void PlatformInteropBase::onFacebookConnectSuccess(const std::string& token) { _facebookToken = token; }
void PlatformInteropBase::onFacebookShareSuccess() { GlobalEventHub::getInstance()->executeEvent(GlobalEvent::ShareOutcome, 0); }
void PlatformInteropBase::onFacebookShareError() { GlobalEventHub::getInstance()->executeEvent(GlobalEvent::ShareOutcome, -1); }

}  // namespace Common
}  // namespace QvApp
