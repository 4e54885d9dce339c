#pragma once

#include <string>

#include "services/PlatformInteropBase.h"

namespace QvApp {
namespace Common {

// What only the platform can do, for the framework: store page and URI launches, the screen class,
// connectivity, social calls, mp3 conversion, GUIDs, the package version, painting export.
class PlatformInterop : public PlatformInteropBase {
public:
    static PlatformInterop* getInstance();

    bool InitializePlatformSpecifics() override { return true; }
    bool openStorePage(std::string text) override;
    void prepareScreenResource() override {}
    const ScreenResource* getScreenResource() override;
    void releaseScreenResource() override {}
    bool hasInternetAccess() override;
    bool launchUri(std::string uri) override;
    bool openUrl(std::string uri) override { return launchUri(uri); }
    bool connectToFacebook(std::string text) override;
    bool shareOnFacebook(std::string first, std::string second) override;
    Social::SessionPlatformBase* createSessionPlatform() override;
    Social::RequestPlatformBase* createRequestPlatform() override;
    void* createEmptyPlatformObject() override;
    Social::WebDialogPlatformBase* createWebDialogPlatform() override;
    // The converter's real result: false when the wav could not be made.
    bool convertMp3ToWav(std::string mp3Path, std::string wavPath) override;
    AudioResourceDir getAudioResourceDir() override { return AudioResourceDir::Mid; }
    std::string generateGuid() override;
    std::string getAppVersion() override;
    void exportPainting(std::string fileName) override;

    // Reads the kernel's routing table: an internet connection is a default route on an interface
    // that is up and not the loopback.
    static bool hasDefaultRoute(const std::string& routeTablePath = "/proc/net/route");

private:
    PlatformInterop() = default;
};

}  // namespace Common
}  // namespace QvApp
