/*
 * Joins an activity layer to touches, sounds, page moves and its two ads, and builds silhouette
 * textures by way of plain RGBA bytes. ActivityAds holds the visit's state: createAds() on entry,
 * leave() on exit, with a replay flag that replayActivity() raises in between. The exit count is
 * held by reference, so it runs on from one ActivityAds to the next and has to outlive them.
 * leave() can show only an interstitial that already exists, so creation has to come first.
 */
#include "framework/ActivityLifeCycle.h"

#include <vector>

#include "2d/Layer.h"
#include "2d/Node.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "common/ads/AdsManager.h"
#include "common/ads/QvAd.h"
#include "dom/DomUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/Navigator.h"

namespace QvApp {
namespace Playfold {

namespace {
const char* const kInterstitialId = "QVAdId_Activities_Interstitial";
// The largest 32-bit int: the interstitial is drawn over its siblings in the layer.
constexpr int kTopZOrder = 2147483647;

bool adsReady() { return Services::AppManager::get()->isUserFirstAdReady(); }
}  // namespace

cocos2d::EventListenerTouchAllAtOnce* activityListenToTouches(cocos2d::Layer* layer, const std::string& logName) {
    auto* listener = cocos2d::EventListenerTouchAllAtOnce::create();
    // The name is captured by value because the caller's string may be gone when a touch arrives.
    // The layer is captured as a raw pointer, which holds only because the listener is bound to
    // that same layer below.
    listener->onTouchesBegan = [layer, logName](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) {
        if (!logName.empty()) cocos2d::log("%s::onTouchesBegan", logName.c_str());
        layer->onTouchesBegan(t, e);
    };
    listener->onTouchesMoved = [layer](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) { layer->onTouchesMoved(t, e); };
    listener->onTouchesEnded = [layer, logName](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) {
        if (!logName.empty()) cocos2d::log("%s::onTouchesEnded", logName.c_str());
        layer->onTouchesEnded(t, e);
    };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return listener;
}

void activityNavigateBack() {
    if (Common::AdsManager::getInstance()->getRetryFlag()) return;
    Services::Navigator::navigateBack();
}

void activityPlayAudioEffect(const std::string& audioId) { Services::AudioManager::getInstance()->playAudioFromId(audioId); }

void activityPlayAudioFromFile(const std::string& path) { Services::AudioManager::getInstance()->playAudioFromFile(path); }

ShadowPixels makeShadowPixels(const std::string& path, const cocos2d::Color3B& colour, float alphaFactor) {
    ShadowPixels shadow;
    // Starts with one reference, so every way out of this function has to release it.
    auto* image = new cocos2d::Image();
    if (!image->initWithImageFile(path) || image->getWidth() <= 0 || image->getHeight() <= 0) {
        cocos2d::log("makeShadowTexture: no picture at \"%s\", no shadow", path.c_str());
        image->release();
        return shadow;
    }
    const int w = image->getWidth();
    const int h = image->getHeight();
    // Widened before multiplying, so the product is not worked out in int.
    const ssize_t pixels = static_cast<ssize_t>(w) * h;
    // 32 bits give 4 bytes a pixel and 24 give 3; other depths are refused because the loop below
    // could not find their alpha. The length check keeps that loop inside the buffer: 100 x 50 at
    // 4 bytes needs 20000.
    const int stride = image->getBitPerPixel() / 8;
    if ((stride != 4 && stride != 3) || image->getDataLen() < pixels * stride) {
        cocos2d::log("makeShadowTexture: \"%s\" has %d bits per pixel, no shadow", path.c_str(), image->getBitPerPixel());
        image->release();
        return shadow;
    }
    // Always RGBA8888: a picture without alpha counts as opaque.
    shadow.rgba.resize(static_cast<size_t>(pixels) * 4);
    const unsigned char* in = image->getData();
    for (ssize_t i = 0; i < pixels; ++i) {
        const int alpha = stride == 4 ? in[i * 4 + 3] : 255;
        shadow.rgba[i * 4 + 0] = colour.r;
        shadow.rgba[i * 4 + 1] = colour.g;
        shadow.rgba[i * 4 + 2] = colour.b;
        // The fraction is cut off: 255 x 0.5 = 127.5 is stored as 127. The factor has to stay
        // within 0 to 1, since a product above 255 does not fit the byte.
        shadow.rgba[i * 4 + 3] = static_cast<unsigned char>(static_cast<int>(alpha * alphaFactor));
    }
    image->release();
    // The size is set only on success; makeShadowTexture() tells failure by the empty pixel
    // vector.
    shadow.width = w;
    shadow.height = h;
    return shadow;
}

cocos2d::Texture2D* makeShadowTexture(const std::string& path, const cocos2d::Color3B& colour, float alphaFactor) {
    const ShadowPixels shadow = makeShadowPixels(path, colour, alphaFactor);
    if (shadow.rgba.empty()) return nullptr;
    auto* texture = new cocos2d::Texture2D();
    if (!texture->initWithData(shadow.rgba.data(), static_cast<ssize_t>(shadow.rgba.size()), cocos2d::Texture2D::PixelFormat::RGBA8888,
                               shadow.width, shadow.height,
                               cocos2d::Size(static_cast<float>(shadow.width), static_cast<float>(shadow.height)))) {
        cocos2d::log("makeShadowTexture: no texture for \"%s\"", path.c_str());
        texture->release();
        return nullptr;
    }
    return texture;
}

// Anchors are moved to (0, 0) for the measurement and put back before returning. Both are read
// before either is changed, so passing the same node twice still restores it. A null or parentless
// node gives 0, the same answer as no overlap.
float nodeOverlapPercentage(cocos2d::Node* a, cocos2d::Node* b) {
    if (!a || !b || !a->getParent() || !b->getParent()) return 0.0f;
    const cocos2d::Vec2 anchorA = a->getAnchorPoint();
    const cocos2d::Vec2 anchorB = b->getAnchorPoint();
    a->setAnchorPoint(cocos2d::Vec2::ZERO);
    b->setAnchorPoint(cocos2d::Vec2::ZERO);
    auto worldBox = [](cocos2d::Node* n) {
        // The bounding box is in the parent's space, so it is the parent that converts the origin
        // to world space.
        const cocos2d::Rect box = n->getBoundingBox();
        return cocos2d::Rect(n->getParent()->convertToWorldSpace(box.origin), box.size);
    };
    const cocos2d::Rect boxA = worldBox(a);
    const cocos2d::Rect boxB = worldBox(b);
    const float result = Common::DomUtils::rectSrcOverlapPercentage(boxA, boxB);
    a->setAnchorPoint(anchorA);
    b->setAnchorPoint(anchorB);
    return result;
}

ActivityAds::ActivityAds(int& exitCount, std::string bannerId) : _exitCount(exitCount), _bannerId(std::move(bannerId)) {
    Common::ConfigurationBase* config = Services::AppManager::get()->getConfigInstance();
    // Decided once for this object: if the ads become ready later, createAds() can still add a
    // banner but makes no interstitial.
    isInterstitialEnabled = config->hasActivityFullscreenAdSupport() && adsReady();
    interstitialThreshold = config->getActivityFullscreenAdThresholdStage();
}

void ActivityAds::createAds(cocos2d::Node* layer) {
    if (!adsReady()) return;
    // An existing banner is kept, so a second call shows it again and adds no second node.
    if (!bannerAd) {
        bannerAd = Common::QvAd::create(_bannerId);
        layer->addChild(bannerAd);
    }
    // Compares the exits made before this visit. With a threshold of 3, the third visit enters at
    // 2 and creates nothing, and its exit raises the count to 3 with nothing to show; the fourth
    // visit enters at 3, creates the ad, and shows it on leaving.
    if (isInterstitialEnabled && _exitCount >= interstitialThreshold && !interstitialAd) createInterstitialAd(layer);
    if (bannerAd) bannerAd->show();
}

void ActivityAds::createInterstitialAd(cocos2d::Node* layer) {
    if (!adsReady()) return;
    // The old node goes before its pointer is overwritten, otherwise it would stay in the layer
    // with nothing here to remove it.
    if (interstitialAd) interstitialAd->removeFromParent();
    interstitialAd = Common::QvAd::create(kInterstitialId);
    layer->addChild(interstitialAd, kTopZOrder);
}

void ActivityAds::showInterstitialAd() {
    // Returning here leaves the count as it is, so an interstitial that is due stays due for a
    // later visit.
    if (!adsReady() || !interstitialAd) return;
    interstitialAd->show();
    _exitCount = 0;
}

void ActivityAds::leave(cocos2d::Node* layer) {
    // Counted before the comparison, so this exit is included; a replay counts as well, though it
    // shows nothing. Showing has to come before disposeAds(), which clears the pointer.
    ++_exitCount;
    if (isInterstitialEnabled && _exitCount >= interstitialThreshold && !isReplaying) showInterstitialAd();
    disposeAds(layer);
}

void ActivityAds::disposeAds(cocos2d::Node* layer) {
    if (!adsReady()) return;
    // Goes over the addresses of the members so that each one can be set to null, which makes a
    // repeated call do nothing. The layer has to be the one the ads were added to.
    for (Common::QvAd** ad : {&bannerAd, &interstitialAd}) {
        if (!*ad) continue;
        (*ad)->hide();
        layer->removeChild(*ad, true);
        *ad = nullptr;
    }
}

void replayActivity(ActivityAds& ads, int setCounter) {
    if (setCounter != 0) {
        // Raised before the reload, so leave() finds it set however soon the old layer is taken
        // down.
        ads.isReplaying = true;
        Services::Navigator::reloadCurrentPage();
        return;
    }
    activityNavigateBack();
}

}  // namespace Playfold
}  // namespace QvApp
