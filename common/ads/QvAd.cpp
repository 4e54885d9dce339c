/*
 * Builds a node that works with or without an ad behind it, so callers need not check whether a
 * loader was made. Readiness and configuration are looked at once, at creation. Disposal comes on
 * leaving the scene or at destruction, whichever is first, and is final: entering a scene again
 * does not bring the ad back.
 */
#include "common/ads/QvAd.h"

#include "common/ads/AdsLoaderBase.h"
#include "common/ads/AdsManager.h"
#include "base/Log.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"
#include "services/GlobalEventHub.h"

namespace QvApp {
namespace Common {

QvAd* QvAd::create(const std::string& adId) {
    auto* ad = new QvAd();
    ad->initWithAdId(adId);
    ad->autorelease();
    return ad;
}

bool QvAd::initWithAdId(const std::string& adId) {
    init();
    _adId = adId;
    if (!Services::AppManager::get()->isUserFirstAdReady()) return true;
    AdsCoreSchema* config = AdsManager::getInstance()->getAdConfig(adId);
    if (!config) return true;
    cocos2d::Node* node = BigFactory::getInstance()->createCustomNode("create::adsloader", config);
    _loader = dynamic_cast<AdsLoaderBase*>(node);
    if (!_loader) {
        // A null node passes silently, while a node of another type still carries the factory's
        // reference and has to be released.
        if (node) {
            cocos2d::log("QvAd: \"create::adsloader\" made something that is not an ads loader");
            node->release();
        }
        return true;
    }
    addChild(_loader);
    _loader->release();  // the factory hands over its initial reference; the child list keeps it
    _loader->loadAd();
    return true;
}

QvAd::~QvAd() {
    // Runs before the base destructor lets go of the children, while the loader pointer can still
    // be used.
    dispose();
    for (auto* h : _handles) GlobalEventHub::getInstance()->unregisterEvent(h);
}

void QvAd::show() {
    if (_loader && !_disposed) _loader->requestShow();
}

void QvAd::hide() {
    if (_loader && !_disposed) _loader->cancelShow();
}

void QvAd::addGlobalEventHandle(GlobalEventHubEventSchema* handle) {
    if (handle) _handles.push_back(handle);
}

void QvAd::onExit() {
    cocos2d::Node::onExit();
    dispose();
}

void QvAd::dispose() {
    if (_disposed || !_loader) return;
    _disposed = true;
    // Hides a showing banner before its disposal; a full-screen ad stays marked as showing, which
    // makes the next call defer.
    _loader->cancelShow();
    _loader->disposeWhenClosed();
}

}  // namespace Common
}  // namespace QvApp
