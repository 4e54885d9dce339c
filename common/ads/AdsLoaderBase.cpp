#include "common/ads/AdsLoaderBase.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "common/ads/AdsManager.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Common {

namespace {
// Loaders alive now, each with the token it was made with (an address can be reused by a later
// loader). Notifications may come from the ad network's thread: they only post work to the render
// thread, where it runs if its loader is still alive. The loader's reference count (not atomic) is
// never touched off the render thread.
std::mutex liveMutex;
std::unordered_map<const AdsLoaderBase*, uint64_t>& liveLoaders() {
    static auto* live = new std::unordered_map<const AdsLoaderBase*, uint64_t>();
    return *live;
}
uint64_t nextToken = 1;

bool isLive(const AdsLoaderBase* loader, uint64_t token) {
    std::lock_guard<std::mutex> lock(liveMutex);
    auto it = liveLoaders().find(loader);
    return it != liveLoaders().end() && it->second == token;
}
}  // namespace

AdsLoaderBase::AdsLoaderBase(AdsCoreSchema* schema) {
    if (schema) _schema = *schema;
    std::lock_guard<std::mutex> lock(liveMutex);
    _token = nextToken++;
    liveLoaders()[this] = _token;
}

AdsLoaderBase::~AdsLoaderBase() {
    {
        std::lock_guard<std::mutex> lock(liveMutex);
        liveLoaders().erase(this);
    }
    if (_showing && isFullScreen()) AdsManager::getInstance()->setRetryFlag(false);
}

bool AdsLoaderBase::isFullScreen() const {
    std::string t = _schema.adType;
    Utilities::tolower(t);
    return t == "interstitial" || t == "video" || t == "fullscreen";
}

void AdsLoaderBase::onRenderThread(std::function<void()> fn) {
    const uint64_t token = _token;
    cocos2d::Director::getInstance()->getScheduler()->performFunctionInCocosThread([this, token, fn] {
        if (isLive(this, token)) fn();
    });
}

void AdsLoaderBase::onLoaded(std::string) {
    _loaded = true;
    onRenderThread([this] {
        if (_showPending) requestShow();
    });
}

void AdsLoaderBase::finished() {
    _loaded = false;
    onRenderThread([this] {
        _showPending = false;
        if (_showing && isFullScreen()) AdsManager::getInstance()->setRetryFlag(false);
        _showing = false;
        if (_keptUntilClosed) {
            _keptUntilClosed = false;
            disposeAd();
            release();  // may free this loader: nothing after
        }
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
    if (_showing && !isFullScreen()) {
        _showing = false;
        hideAd();
    }
}

void AdsLoaderBase::disposeWhenClosed() {
    _showPending = false;
    if (_showing && isFullScreen()) {
        if (!_keptUntilClosed) {
            _keptUntilClosed = true;
            retain();
        }
        return;
    }
    disposeAd();
}

}  // namespace Common
}  // namespace QvApp
