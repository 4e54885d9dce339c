#pragma once

#include "common/ads/AdsLoaderBase.h"

namespace QvApp {
namespace Common {

// The framework's ad loader made concrete: it drives its ad through the UI interop.
class AdsLoader : public AdsLoaderBase {
public:
    explicit AdsLoader(AdsCoreSchema* schema) : AdsLoaderBase(schema) {}

    bool loadAd() override;
    bool showAd() override;
    bool hideAd() override;
    bool disposeAd() override;
};

// The creator registered under "create::adsloader": the new loader is handed out with its initial
// reference (not autoreleased); null without a record.
cocos2d::Node* createAdsLoader(AdsCoreSchema* schema);

}  // namespace Common
}  // namespace QvApp
