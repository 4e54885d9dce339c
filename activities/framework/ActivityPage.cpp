#include "Playfold/ActivityPage.h"

#include <climits>
#include <utility>

#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "common/base/BaseScene.h"
#include "common/ads/QvAd.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"
#include "services/ConfigurationBase.h"
#include "services/NavigableScene.h"
#include "services/Navigator.h"
#include "framework/PageActivityEntries.h"

namespace QvApp {
namespace Playfold {

namespace {
bool adsReady() { return Services::AppManager::get()->isUserFirstAdReady(); }
}  // namespace

// ---- the factory

void ActivityFactory::registerWithBigFactory() {
    Common::BigFactory::getInstance()->registerwithFactory(kActivityPageId, &ActivityFactory::createNode);
}

cocos2d::Node* ActivityFactory::createNode(std::string id, std::string uri) {
    if (id != kActivityPageId) return nullptr;
    return ActivityBaseScene::create(std::move(uri));
}

cocos2d::Layer* ActivityFactory::createQuizLayer(std::string name, std::string uri) {
    ActivityPageRequest request = readActivityPageUri(uri);
    request.name = std::move(name);
    return createPageActivity(request);
}

// ---- the base layer

ActivityBaseLayer::ActivityBaseLayer() = default;
ActivityBaseLayer::~ActivityBaseLayer() = default;

// ---- the scene

ActivityBaseScene* ActivityBaseScene::create(std::string uri) {
    auto* scene = new ActivityBaseScene(std::move(uri));
    scene->autorelease();
    return scene;
}

ActivityBaseScene::ActivityBaseScene(std::string uri) {
    manager = ActivityManager::createWithUri(std::move(uri));
    addChild(manager);
    // An activity keeps the layout it was built with: a window that changes shape shows it whole.
    auto* resized = cocos2d::EventListenerCustom::create(Common::BaseScene::WindowResizedEvent, [](cocos2d::EventCustom*) {
        Services::NavigableScene::keepPageLayoutInWindow();
    });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(resized, this);
}

ActivityBaseScene::~ActivityBaseScene() = default;

// ---- the manager

ActivityManager* ActivityManager::createWithUri(std::string uri) {
    auto* manager = new ActivityManager(std::move(uri));
    manager->autorelease();
    return manager;
}

ActivityManager::ActivityManager(std::string uri) : pageUri(std::move(uri)), request(readActivityPageUri(pageUri)) {
    Common::ConfigurationBase* config = Services::AppManager::get()->getConfigInstance();
    interstitialAdEnabled = config && config->hasActivityFullscreenAdSupport() && adsReady();
    interstitialAdThresholdSeconds = config ? config->getActivityFullscreenAdThresholdTime() : 0;
    // The manager is not running yet: the delay counts from the page's entry.
    scheduleOnce([this](float) { setInterstitialAdThresholdTimePassed(); }, static_cast<float>(interstitialAdThresholdSeconds),
                 "interstitialAdThresholdTimePassed");
}

ActivityManager::~ActivityManager() { disposeAds(); }

// The ads are shown and taken down while they are still on the leaving page: once the page has
// gone, its ad nodes can no longer show anything.
void ActivityManager::onExit() {
    if (interstitialAdEnabled && interstitialAdThresholdTimePassed) showInterstitialAd();
    disposeAds();
    cocos2d::Node::onExit();
}

void ActivityManager::onEnter() {
    cocos2d::Node::onEnter();
    loadActivityLayer();
    if (!activityLayer) return;
    createAds();
    showAds();
}

void ActivityManager::loadActivityLayer() {
    activityLayer = createPageActivity(request);
    if (!activityLayer) {
        // Nothing to host: the child would face an empty page with no way out. Back, once the
        // page has finished entering.
        cocos2d::log("ActivityManager: the page link \"%s\" names no activity (\"%s\"); going back", pageUri.c_str(),
                     request.name.c_str());
        scheduleOnce([](float) { Services::Navigator::navigateBack(); }, 0.0f, "activityPageNoActivity");
        return;
    }
    bannerAdId = activityLayer->getAdId();
    interstitialAdId = activityLayer->getInterstitialAdId();
    addChild(activityLayer);
}

void ActivityManager::createAds() {
    if (!adsReady() || bannerAd) return;
    bannerAd = Common::QvAd::create(bannerAdId);
    if (bannerAd) addChild(bannerAd);
}

void ActivityManager::showAds() {
    if (adsReady() && bannerAd) bannerAd->show();
}

void ActivityManager::setInterstitialAdThresholdTimePassed() {
    if (!interstitialAdEnabled) return;
    interstitialAdThresholdTimePassed = true;
    createInterstitialAd();
}

void ActivityManager::createInterstitialAd() {
    if (!adsReady()) return;
    if (interstitialAd) interstitialAd->removeFromParent();
    interstitialAd = Common::QvAd::create(interstitialAdId);
    if (interstitialAd) addChild(interstitialAd, INT_MAX);
}

void ActivityManager::showInterstitialAd() {
    if (adsReady() && interstitialAd) interstitialAd->show();
}

// A shown interstitial belongs to the ad controller from then on: hiding and removing its node
// does not close it.
void ActivityManager::disposeAds() {
    if (!adsReady()) return;
    for (Common::QvAd** ad : {&bannerAd, &interstitialAd}) {
        if (!*ad) continue;
        (*ad)->hide();
        removeChild(*ad, true);
        *ad = nullptr;
    }
}

}  // namespace Playfold
}  // namespace QvApp
