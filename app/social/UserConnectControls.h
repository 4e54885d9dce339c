#pragma once

#include <string>

namespace Platform {
class CoreWindow;
}

namespace cocos2d {

// The bridge to the social network's login and share dialogs. This program reaches no social
// service, so both report their failure to the UI interop, on the UI thread.
class UserConnectControls {
public:
    static UserConnectControls* getInstance();

    void attachToPage(Platform::CoreWindow* window) { _window = window; }
    void login();
    void share(const std::string& first, const std::string& second);

private:
    UserConnectControls() = default;
    Platform::CoreWindow* _window = nullptr;
};

}  // namespace cocos2d
