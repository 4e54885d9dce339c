#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "2d/Node.h"
#include "common/ads/AdsCoreSchema.h"

namespace QvApp {
namespace Common {

// One ad, driven by common and made concrete by the app (created through the factory key
// "create::adsloader" with the ad's record). The ad network reports back through the four member
// callbacks, possibly from another thread; their effects on the scene run on the render thread.
class AdsLoaderBase : public cocos2d::Node {
public:
    explicit AdsLoaderBase(AdsCoreSchema* schema);
    ~AdsLoaderBase() override;

    virtual bool loadAd() = 0;
    virtual bool showAd() = 0;
    virtual bool hideAd() = 0;
    virtual bool disposeAd() = 0;
    virtual bool isLoaded() { return _loaded; }

    void onLoaded(std::string adId);
    void onComplete(std::string adId);
    void onCancel(std::string adId);
    void onError(std::string adId);

    // Shows now when loaded, else as soon as the ad has loaded.
    void requestShow();
    // Drops a show still waiting for the ad and hides a showing banner. A showing interstitial or
    // video belongs to the ad controller until the child closes it: it stays.
    void cancelShow();
    // The owner gives the ad up: disposed now, or, while a full-screen ad shows, once it reports
    // that it closed (the loader keeps itself alive until then, its owner may be gone).
    void disposeWhenClosed();
    bool isShowing() const { return _showing; }

    AdsCoreSchema* getSchema() { return &_schema; }
    // Interstitials and videos cover the screen: while one shows, back navigation waits.
    bool isFullScreen() const;

protected:
    void setLoaded(bool loaded) { _loaded = loaded; }

private:
    void finished();
    // Runs fn on the render thread if this loader still exists then.
    void onRenderThread(std::function<void()> fn);
    uint64_t _token = 0;
    AdsCoreSchema _schema;
    std::atomic<bool> _loaded{false};
    bool _showPending = false;
    bool _showing = false;
    bool _keptUntilClosed = false;  // holds a reference of its own until the full-screen ad closes
};

using AdCallback = void (AdsLoaderBase::*)(std::string);

}  // namespace Common
}  // namespace QvApp
