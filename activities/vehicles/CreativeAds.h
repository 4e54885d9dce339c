#pragma once
// The ads of the free-play activities (the ice-cream truck, the queen): a banner, the bottom one
// when it is configured else the top one, made anew every 30 s while the layer lives, and the
// shared interstitial, prepared once the configured delay has passed and shown when the child
// leaves (never on a replay).

#include <string>

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Common {
class QvAd;
}
namespace Playfold {

class CreativeAds {
public:
    // From the layer's constructor: logs the free-play start (analytics 3537), reads the
    // configuration and starts the delay on the layer (it counts once the layer runs).
    // `bannerPrefix` + "_Bottom" / "_Top" are the banner ids.
    CreativeAds(cocos2d::Node* layer, std::string bannerPrefix);

    void createAds();
    // Shows the banner and schedules its renewal in 30 s.
    void showAds();
    // From the destructor: pending image loads dropped, the interstitial when due (not when
    // `replaying`), every timer off, the ads hidden and removed.
    void leave(bool replaying);

    Common::QvAd* bannerAd = nullptr;
    Common::QvAd* interstitialAd = nullptr;
    bool interstitialEnabled = false;
    int interstitialDelaySeconds = 0;
    bool interstitialDelayPassed = false;

private:
    void refreshAds();
    void createInterstitialAd();
    cocos2d::Node* _layer;
    std::string _bannerPrefix;
};

}  // namespace Playfold
}  // namespace QvApp
