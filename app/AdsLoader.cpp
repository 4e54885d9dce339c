/*
 * Passes each ad request to the UI interop: loadAd hands over the schema and four callbacks, and
 * the other calls name the ad by its id, provider and type.
 */
#include "AdsLoader.h"

#include <new>

#include "UIInterop.h"

namespace QvApp {
namespace Common {

bool AdsLoader::loadAd() {
    // Cleared before the request so that an earlier load doesn't count for the new one.
    setLoaded(false);
    UIInterop::getInstance()->createAd(getSchema(), this, &AdsLoaderBase::onLoaded, &AdsLoaderBase::onComplete,
                                       &AdsLoaderBase::onCancel, &AdsLoaderBase::onError);
    // True only says that the request was passed on; the result arrives through the callbacks.
    return true;
}

bool AdsLoader::showAd() {
    UIInterop::getInstance()->showAds(getSchema()->adId, getSchema()->provider, getSchema()->adType);
    return true;
}

bool AdsLoader::hideAd() {
    UIInterop::getInstance()->hideAds(getSchema()->adId, getSchema()->provider, getSchema()->adType);
    return true;
}

bool AdsLoader::disposeAd() {
    UIInterop::getInstance()->disposeAd(getSchema()->adId, getSchema()->provider, getSchema()->adType);
    return true;
}

cocos2d::Node* createAdsLoader(AdsCoreSchema* schema) {
    if (!schema) return nullptr;
    return new (std::nothrow) AdsLoader(schema);
}

}  // namespace Common
}  // namespace QvApp
