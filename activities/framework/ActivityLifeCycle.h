#pragma once
// What the activity layers share: their two-phase creation and touch listener, the back-button
// action, sounds by id or file, a silhouette texture of a picture, the overlap of two nodes, and
// the ads every activity layer carries (a top banner, and an interstitial shown on leaving once
// enough visits have passed).

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/Types.h"

namespace cocos2d {
class EventListenerTouchAllAtOnce;
class Layer;
class Node;
class Texture2D;
}  // namespace cocos2d

namespace QvApp {
namespace Common {
class QvAd;
}

namespace Playfold {

// The two-phase creation every activity layer's create() uses: allocate with the constructor's
// arguments, the layer's own init, autorelease; null when the allocation or the init fails. A layer
// with a private constructor names it a friend:
//     template <class Layer, class... Args>
//     friend Layer* createActivityLayer(Args&&... args);
//     MyActivityLayer* MyActivityLayer::create() { return createActivityLayer<MyActivityLayer>(); }
template <class Layer, class... Args>
Layer* createActivityLayer(Args&&... args) {
    auto* layer = new (std::nothrow) Layer(std::forward<Args>(args)...);
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The layer's touches: an all-at-once listener (scene-graph priority, so it goes with the layer)
// handing each touch's start, moves and end to the layer's onTouchesBegan, onTouchesMoved and
// onTouchesEnded. With a name, every start and end is logged under it ("<name>::onTouchesEnded");
// moves are not (a drag would flood the log). Returns the listener.
cocos2d::EventListenerTouchAllAtOnce* activityListenToTouches(cocos2d::Layer* layer, const std::string& logName = "");

// Back one page, unless an ad is asking the child to wait (then the press is ignored).
void activityNavigateBack();
void activityPlayAudioEffect(const std::string& audioId);
void activityPlayAudioFromFile(const std::string& path);

// A silhouette of the picture: every pixel takes `colour`, its alpha becomes alpha x alphaFactor.
// Any decoded picture is taken (a picture without alpha is opaque everywhere). Returns a new
// texture with its initial reference (the caller releases it), or null with a log line when the
// picture cannot be read.
cocos2d::Texture2D* makeShadowTexture(const std::string& path, const cocos2d::Color3B& colour, float alphaFactor);
// The silhouette's pixels (RGBA8888, rows from the top); empty (and a log line) without a picture.
struct ShadowPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};
ShadowPixels makeShadowPixels(const std::string& path, const cocos2d::Color3B& colour, float alphaFactor);

// The overlap, in percent, of the two nodes' boxes in world space: the share of a's box that b's
// box covers, both boxes taken as if the nodes were anchored at (0, 0). Both nodes need a parent;
// their anchor points are the same afterwards.
float nodeOverlapPercentage(cocos2d::Node* a, cocos2d::Node* b);

// The ads of one activity layer. `exitCount` is the activity's own count of layers left since its
// interstitial last showed (one per activity, for the process).
class ActivityAds {
public:
    ActivityAds(int& exitCount, std::string bannerId);

    Common::QvAd* bannerAd = nullptr;
    Common::QvAd* interstitialAd = nullptr;
    bool isInterstitialEnabled = false;
    int interstitialThreshold = 0;
    bool isReplaying = false;

    // On entering: the banner, and the interstitial when the exits have reached the threshold;
    // the banner is shown.
    void createAds(cocos2d::Node* layer);
    void createInterstitialAd(cocos2d::Node* layer);
    void showInterstitialAd();
    // On leaving (from the layer's destructor): counts the exit and shows a due interstitial
    // (never on a replay), then hides and removes both ads. The shown interstitial stays on screen
    // after the layer has gone, until the child closes it; one not shown yet is disposed.
    void leave(cocos2d::Node* layer);
    // Hides and removes both ads; a showing interstitial is left to close (its disposal waits).
    void disposeAds(cocos2d::Node* layer);

private:
    int& _exitCount;
    std::string _bannerId;
};

// Replays the activity with its next content set while the rotation goes on (the page is built
// again), or goes back when the rotation has come round (setCounter back at 0).
void replayActivity(ActivityAds& ads, int setCounter);

}  // namespace Playfold
}  // namespace QvApp
