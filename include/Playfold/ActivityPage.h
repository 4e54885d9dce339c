#pragma once
// The activity page ("ActivityPage"): a scene holding one manager, which creates the activity the
// page link names ("appprotocol://page?id=ActivityPage&name=<layer>[&params={key=value}]"), hosts
// it and runs the page's banner and its interstitial with the ad ids the activity gives. The car
// race, the car selection and the piano live on this page.

#include <string>

#include "2d/Layer.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"

namespace QvApp {
namespace Common {
class QvAd;
}
namespace Playfold {

// The page's id, and the names of the activities it hosts.
inline constexpr const char* kActivityPageId = "ActivityPage";
inline constexpr const char* kCarRacingActivityName = "CarRacingActivityLayerV1";
inline constexpr const char* kCarSelectionActivityName = "CarSelectionActivityLayerV1";
inline constexpr const char* kPianoActivityName = "PianoActivityLayerV1";

// Makes a node (a div too) placed by its centre, as a sprite is; returns it.
template <class T>
T* centred(T* node) {
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    return node;
}

// The link of the page hosting `name`, with "&params={key=value}" when `paramKey` is given.
std::string activityPageUri(const std::string& name, const std::string& paramKey = "", const std::string& paramValue = "");

// What the activity page reads from its link: the activity's name and its one parameter.
struct ActivityPageRequest {
    std::string name;
    std::string carType;         // "params_carType"
    std::string instrumentType;  // "params_instrumentType"
    bool known = false;          // the name is one of the three activities
};
ActivityPageRequest readActivityPageUri(const std::string& uri);

class ActivityFactory {
public:
    // Registers the page id with the framework's node factory (once, at start-up).
    static void registerWithBigFactory();
    // The page scene for the id "ActivityPage" (compared exactly), else null.
    static cocos2d::Node* createNode(std::string id, std::string uri);
    // The activity layer `name` names, made with the link's parameter; null for a name the page
    // does not host. The page itself makes its activity from the link it has read already.
    static cocos2d::Layer* createQuizLayer(std::string name, std::string uri);
};

// The base of the page's activities: the two ad ids the page's manager uses.
class ActivityBaseLayer : public cocos2d::LayerColor {
public:
    ActivityBaseLayer();
    ~ActivityBaseLayer() override;

    std::string getAdId() const { return adId; }
    void setAdId(std::string id) { adId = std::move(id); }
    std::string getInterstitialAdId() const { return interstitialAdId; }
    void setInterstitialAdId(std::string id) { interstitialAdId = std::move(id); }

private:
    std::string adId;
    std::string interstitialAdId;
};

class ActivityManager;

class ActivityBaseScene : public cocos2d::Scene {
public:
    static ActivityBaseScene* create(std::string uri);
    ~ActivityBaseScene() override;
    ActivityManager* getManager() const { return manager; }

private:
    explicit ActivityBaseScene(std::string uri);
    ActivityManager* manager = nullptr;
};

// Loads the activity of the page link on entry and owns the page's ads. A link naming no known
// activity logs a line and goes back (the page has nothing to show).
class ActivityManager : public cocos2d::Node {
public:
    static ActivityManager* createWithUri(std::string uri);
    ~ActivityManager() override;
    void onEnter() override;
    // Leaving the page: the interstitial when its delay has run out, then both ads go.
    void onExit() override;

    ActivityBaseLayer* getActivityLayer() const { return activityLayer; }
    const std::string& getBannerAdId() const { return bannerAdId; }
    const std::string& getInterstitialAdIdInUse() const { return interstitialAdId; }
    Common::QvAd* getBannerAd() const { return bannerAd; }
    Common::QvAd* getInterstitialAd() const { return interstitialAd; }
    bool isInterstitialAdThresholdTimePassed() const { return interstitialAdThresholdTimePassed; }

private:
    explicit ActivityManager(std::string uri);
    void loadActivityLayer();
    void createAds();
    void showAds();
    void disposeAds();
    void createInterstitialAd();
    void showInterstitialAd();
    void setInterstitialAdThresholdTimePassed();

    std::string pageUri;
    ActivityPageRequest request;  // the page link, read once when the page is made
    ActivityBaseLayer* activityLayer = nullptr;
    std::string bannerAdId = "QVAdId_Activity_Top";
    std::string interstitialAdId = "QVAdId_Activity_Interstitial";
    Common::QvAd* bannerAd = nullptr;
    Common::QvAd* interstitialAd = nullptr;
    bool interstitialAdEnabled = false;
    int interstitialAdThresholdSeconds = 0;
    bool interstitialAdThresholdTimePassed = false;
};

}  // namespace Playfold
}  // namespace QvApp
