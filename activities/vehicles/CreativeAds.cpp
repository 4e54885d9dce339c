/*
 * Keeps a banner and an interstitial on a layer that it does not own. The constructor starts the
 * delay timer, whose callback prepares the interstitial. createAds and then showAds put up the
 * banner, and showAds schedules refreshAds, which calls both again, so the renewal goes on as long
 * as ads are ready and a banner can be made. The timers capture this object, so leave must run
 * while it and the layer still exist.
 */
#include "vehicles/CreativeAds.h"

#include <climits>

#include "2d/Node.h"
#include "base/Director.h"
#include "renderer/TextureCache.h"
#include "services/Instrumentation.h"
#include "common/ads/AdsManager.h"
#include "common/ads/QvAd.h"
#include "framework/ActivityChrome.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"

namespace QvApp {
namespace Playfold {

namespace {
bool adsReady() { return Services::AppManager::get()->isUserFirstAdReady(); }
}  // namespace

CreativeAds::CreativeAds(cocos2d::Node* layer, std::string bannerPrefix) : _layer(layer), _bannerPrefix(std::move(bannerPrefix)) {
    Common::Instrumentation::getInstance()->logEventWithName(100, Common::InstEvent::GetStringFromInstType(3537));
    Common::ConfigurationBase* config = Services::AppManager::get()->getConfigInstance();
    interstitialEnabled = config && config->hasActivityFullscreenAdSupport() && adsReady();
    // Without a configuration the delay is 0, but interstitialEnabled is false then, so the
    // callback returns without preparing anything.
    interstitialDelaySeconds = config ? config->getActivityFullscreenAdThresholdTime() : 0;
    _layer->scheduleOnce(
        [this](float) {
            if (!interstitialEnabled) return;
            interstitialDelayPassed = true;
            createInterstitialAd();
        },
        static_cast<float>(interstitialDelaySeconds), "interstitialAdThresholdTimePassed");
}

void CreativeAds::createAds() {
    if (!adsReady() || bannerAd) return;
    const std::string bottom = _bannerPrefix + "_Bottom";
    const std::string id = Common::AdsManager::getInstance()->hasAdConfig(bottom) ? bottom : _bannerPrefix + "_Top";
    bannerAd = Common::QvAd::create(id);
    if (bannerAd) _layer->addChild(bannerAd);
}

void CreativeAds::showAds() {
    if (!adsReady() || !bannerAd) return;
    bannerAd->show();
    _layer->scheduleOnce([this](float) { refreshAds(); }, 30.0f, "refreshAds");
}

void CreativeAds::refreshAds() {
    if (adsReady() && bannerAd) {
        bannerAd->hide();
        _layer->removeChild(bannerAd, true);
        // createAds returns at once while bannerAd is set, so without this reset no new banner
        // would be made.
        bannerAd = nullptr;
    }
    createAds();
    showAds();
}

void CreativeAds::createInterstitialAd() {
    if (!adsReady()) return;
    if (interstitialAd) interstitialAd->removeFromParent();
    interstitialAd = Common::QvAd::create(kInterstitialAdId);
    if (interstitialAd) _layer->addChild(interstitialAd, INT_MAX);
}

// A shown interstitial belongs to the ad controller: hiding and removing its node does not close it.
void CreativeAds::leave(bool replaying) {
    cocos2d::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
    if (interstitialEnabled && interstitialDelayPassed && !replaying && adsReady() && interstitialAd) interstitialAd->show();
    // Comes before the adsReady check so that the timers holding this object are dropped in either
    // case.
    _layer->unscheduleAllCallbacks();
    if (!adsReady()) return;
    for (Common::QvAd** ad : {&bannerAd, &interstitialAd}) {
        if (!*ad) continue;
        (*ad)->hide();
        _layer->removeChild(*ad, true);
        *ad = nullptr;
    }
}

}  // namespace Playfold
}  // namespace QvApp
