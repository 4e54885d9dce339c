/*
 * Forwards store page and URI launches from the shared instance to the ad controller, without
 * returning any sign of whether a launch succeeded.
 */
#include "StoreInterop.h"

#include "app/ads/XamlAdControls.h"

namespace QvApp {
namespace Common {

StoreInterop* StoreInterop::getInstance() {
    static StoreInterop* instance = new StoreInterop();
    return instance;
}

void StoreInterop::openAppStorePage() { cocos2d::XamlAdControls::getInstance()->openAppStorePage(); }

void StoreInterop::launchUri(std::string uri) { cocos2d::XamlAdControls::getInstance()->launchUri(uri); }

}  // namespace Common
}  // namespace QvApp
