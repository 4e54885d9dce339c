#pragma once

#include <string>

#include "services/StoreInteropBase.h"

namespace QvApp {
namespace Common {

// Store page and URI launches, carried out by the ad controller on the UI thread.
class StoreInterop : public StoreInteropBase {
public:
    static StoreInterop* getInstance();

    void openAppStorePage() override;
    void openAppStoreReviewPage() override { openAppStorePage(); }
    void launchUri(std::string uri) override;

private:
    StoreInterop() = default;
};

}  // namespace Common
}  // namespace QvApp
