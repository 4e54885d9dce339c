#include "app/social/UserConnectControls.h"

#include "CoreWindow.h"
#include "UIInterop.h"
#include "base/Log.h"

namespace cocos2d {

UserConnectControls* UserConnectControls::getInstance() {
    static UserConnectControls* instance = new UserConnectControls();
    return instance;
}

void UserConnectControls::login() {
    auto report = []() {
        cocos2d::log("UserConnectControls::login: no social service is reachable");
        QvApp::Common::UIInterop::getInstance()->onLoginError("unavailable");
    };
    if (_window)
        _window->dispatcher().runAsync(Platform::CoreDispatcherPriority::Normal, report);
    else
        report();
}

void UserConnectControls::share(const std::string&, const std::string&) {
    auto report = []() {
        cocos2d::log("UserConnectControls::share: no social service is reachable");
        QvApp::Common::UIInterop::getInstance()->onShareError("unavailable");
    };
    if (_window)
        _window->dispatcher().runAsync(Platform::CoreDispatcherPriority::Normal, report);
    else
        report();
}

}  // namespace cocos2d
