#pragma once

#include <string>

namespace QvApp {
namespace Common {

// Store operations, reached by the platform interop.
class StoreInteropBase {
public:
    virtual ~StoreInteropBase() = default;
    virtual void openAppStorePage() {}
    virtual void openAppStoreReviewPage() { openAppStorePage(); }
    virtual void launchUri(std::string /*uri*/) {}
};

}  // namespace Common
}  // namespace QvApp
