#pragma once

#include <functional>

#include "RestApiAdControlBase.h"

namespace cocos2d {

// AdDeals: a JSON campaign drawn as an image with a close button. Until the network has confirmed
// the app's installation once, each ad request first reports the installation.
class AdDealsAdControl : public RestApiAdControlBase {
public:
    explicit AdDealsAdControl(Platform::CoreDispatcher* dispatcher) : RestApiAdControlBase(dispatcher) {}

    static constexpr const char* kInstallTrackingKey = "AdDealsInstallTracking";

    // The user store the confirmation lives in: common's user store unless a test replaces it.
    struct InstallStore {
        std::function<std::string(const std::string&)> get;
        std::function<void(const std::string&, const std::string&)> set;
    };
    static void setInstallStore(InstallStore store);

    // Reads one campaign answer for a control of that size (never throws).
    static std::shared_ptr<AdResponseSchema> readAnswer(const std::string& body, int width, int height);
    // True when a tracking answer confirms the installation.
    static bool confirmsInstall(const std::string& body);

protected:
    std::string getAdRequestUrl() override;
    std::shared_ptr<AdResponseSchema> parseAdResponse(const Platform::HttpResponse& response,
                                                      const std::string& body) override;

private:
    void trackInstall();
};

}  // namespace cocos2d
