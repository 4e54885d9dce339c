#pragma once

#include <string>

#include "services/Constants.h"

namespace QvApp {
namespace Social {
class SessionPlatformBase;
class RequestPlatformBase;
class WebDialogPlatformBase;
}  // namespace Social

namespace Common {

// The screen-class record: reference size and the image folder of that class.
struct ScreenResource {
    float width;
    float height;
    std::string folder;
};

class IPlatformInterop {
public:
    virtual ~IPlatformInterop() = default;
};

// What only the platform can do. Defaults do nothing and answer false/"" so a partial app runs.
class PlatformInteropBase : public IPlatformInterop {
public:
    static const ScreenResource SmallScreen;   // 960 x 540, "iphone"
    static const ScreenResource MediumScreen;  // 1366 x 768, "ipad"
    static const ScreenResource LargeScreen;   // 1980 x 1080, "ipadhd"

    virtual bool InitializePlatformSpecifics() { return true; }
    virtual bool openStorePage(std::string /*text*/) { return false; }
    virtual void prepareScreenResource() {}
    virtual const ScreenResource* getScreenResource() { return &MediumScreen; }
    virtual void releaseScreenResource() {}
    virtual bool hasInternetAccess() { return false; }
    virtual bool launchUri(std::string /*uri*/) { return false; }
    virtual bool openUrl(std::string uri) { return launchUri(uri); }
    virtual bool connectToFacebook(std::string /*text*/) { return false; }
    virtual bool shareOnFacebook(std::string /*a*/, std::string /*b*/) { return false; }
    virtual Social::SessionPlatformBase* createSessionPlatform() { return nullptr; }
    virtual Social::RequestPlatformBase* createRequestPlatform() { return nullptr; }
    virtual void* createEmptyPlatformObject() { return nullptr; }
    virtual Social::WebDialogPlatformBase* createWebDialogPlatform() { return nullptr; }
    virtual bool convertMp3ToWav(std::string /*mp3*/, std::string /*wav*/) { return false; }
    virtual AudioResourceDir getAudioResourceDir() { return AudioResourceDir::Mid; }
    virtual std::string generateGuid() { return ""; }
    virtual bool isAppLaunchedFromNotification() { return false; }
    virtual void vibrate(int /*milliseconds*/) {}
    virtual bool isFirstDayOfTheMonth() { return false; }
    virtual std::string getAppVersion() { return ""; }
    virtual void exportPainting(std::string /*fileName*/) {}

    // Outcomes of the social calls, reported by the UI interop.
    void onFacebookConnectSuccess(const std::string& token);
    void onFacebookShareSuccess();
    void onFacebookShareError();
    // Other names of the two social calls.
    bool facebookLogin(const std::string& text) { return connectToFacebook(text); }
    bool facebookShare(const std::string& appId, const std::string& href) { return shareOnFacebook(appId, href); }

    const std::string& getFacebookToken() const { return _facebookToken; }

private:
    std::string _facebookToken;
};

}  // namespace Common
}  // namespace QvApp
