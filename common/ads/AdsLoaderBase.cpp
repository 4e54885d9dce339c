#include "ads/AdsLoaderBase.h"

#include "ads/AdsManager.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Common {

AdsLoaderBase::AdsLoaderBase(AdsCoreSchema* schema) {
    if (schema) _schema = *schema;
}

AdsLoaderBase::~AdsLoaderBase() {
    if (_showing && isFullScreen()) AdsManager::getInstance()->setRetryFlag(false);
}

bool AdsLoaderBase::isFullScreen() const {
    std::string t = _schema.adType;
    Utilities::tolower(t);
    return t == "interstitial" || t == "video" || t == "fullscreen";
}

namespace {
// Runs fn on the render thread with the loader kept alive until then.
void onRenderThread(AdsLoaderBase* loader, std::function<void()> fn) {
    loader->retain();
    cocos2d::Director::getInstance()->getScheduler()->performFunctionInCocosThread([loader, fn] {
        fn();
        loader->release();
    });
}
}  // namespace

void AdsLoaderBase::onLoaded(std::string) {
    _loaded = true;
    onRenderThread(this, [this] {
        if (_showPending) requestShow();
    });
}

void AdsLoaderBase::finished() {
    _loaded = false;
    onRenderThread(this, [this] {
        _showPending = false;
        if (_showing && isFullScreen()) AdsManager::getInstance()->setRetryFlag(false);
        _showing = false;
    });
}

void AdsLoaderBase::onComplete(std::string) { finished(); }
void AdsLoaderBase::onCancel(std::string) { finished(); }
void AdsLoaderBase::onError(std::string) { finished(); }

void AdsLoaderBase::requestShow() {
    if (!_loaded) {
        _showPending = true;
        return;
    }
    _showPending = false;
    _showing = true;
    if (isFullScreen()) AdsManager::getInstance()->setRetryFlag(true);
    showAd();
}

void AdsLoaderBase::cancelShow() {
    _showPending = false;
    if (_showing) {
        _showing = false;
        if (isFullScreen()) AdsManager::getInstance()->setRetryFlag(false);
        hideAd();
    }
}

}  // namespace Common
}  // namespace QvApp
