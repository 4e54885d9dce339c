#pragma once

#include <string>
#include <vector>

#include "2d/Node.h"

namespace QvApp {
namespace Common {

class AdsLoaderBase;
struct GlobalEventHubEventSchema;

// An ad placement. With ads ready (AppManager::isUserFirstAdReady) and the id configured
// (AdsManager), it asks the factory for "create::adsloader", keeps the loader as its child and
// loads the ad; otherwise it is an empty node. show/hide forward to the loader; leaving the scene
// disposes the ad. A shown interstitial or video is the ad controller's until the child closes it:
// hide leaves it on screen, and its disposal waits until it has closed (it outlives this node).
class QvAd : public cocos2d::Node {
public:
    static QvAd* create(const std::string& adId);
    ~QvAd() override;

    void show();
    void hide();
    // Global-event registrations that end with this ad.
    void addGlobalEventHandle(GlobalEventHubEventSchema* handle);

    const std::string& getAdId() const { return _adId; }
    AdsLoaderBase* getLoader() const { return _loader; }

    void onExit() override;

private:
    bool initWithAdId(const std::string& adId);
    void dispose();

    std::string _adId;
    AdsLoaderBase* _loader = nullptr;
    bool _disposed = false;
    std::vector<GlobalEventHubEventSchema*> _handles;
};

}  // namespace Common
}  // namespace QvApp
