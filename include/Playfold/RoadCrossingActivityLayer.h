#pragma once
// The road crossing: a rabbit or a reindeer stands near the bottom of a stack of strips (meadows,
// roads with a vehicle going across, rails with a train). Each tap anywhere adds a strip at the top
// and scrolls the stack down by one, so the animal crosses the next strip; a vehicle that runs
// into it costs one of five hearts. The way is twenty new strips long; strips keep coming beyond
// it, and once the way's last one has scrolled away the animal has arrived; five hits end it too. Every step scores 10. Created
// by the quiz factory for the node key "Playfold.RoadCrossingActivityLayer".

#include <memory>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "math/Vec2.h"

namespace cocos2d {
class Sprite;
class Touch;
class Event;
}  // namespace cocos2d

namespace QvApp {
namespace Playfold {

class ActivityChrome;

class RoadCrossingActivityLayer : public cocos2d::LayerColor {
public:
    static RoadCrossingActivityLayer* create();
    ~RoadCrossingActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The centre heights of the strips that fill a screen `height` high from `bottom` up, given the
    // heights of the strips in the order they come: strips are added until the top one's centre
    // lies above the screen. A strip of no height stops the fill (with a log line): the screen
    // would never fill.
    static std::vector<float> fillHeights(float bottom, float height, const std::vector<float>& stripHeights);

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    RoadCrossingActivityLayer();
    void loadView();
    void loadBackGround();
    void showCharacter();
    void loadLives();
    void addChromeElements();
    bool addPath();
    cocos2d::Node* createPath1();
    cocos2d::Node* createPath2();
    cocos2d::Node* createPath3();
    cocos2d::Node* createPath4();
    cocos2d::Node* createPath5();
    void addVehicle(cocos2d::Node* strip, const std::string& image, bool rightwards, float duration);
    void resetVehicle(cocos2d::Node* vehicle);
    void scheduleMouseCheck();
    void unscheduleMouseCheck();
    void updateTick(float dt);
    void moveCharacter();
    void scrollPath(cocos2d::Node* path);
    void removePath(cocos2d::Node* path);
    void characterHit(cocos2d::Node* animal);
    void finishActivity(cocos2d::Node* animal);
    void showCompleteEffect();
    void replayActivity();
    void navigateCallback();
    void playAudioEffect(std::string audioId);

    std::unique_ptr<ActivityChrome> chrome;
    unsigned points = 0;
    float pathTop = 0;
    int pathsLeft = 20;
    cocos2d::Node* lastPath = nullptr;
    cocos2d::Node* wayEnd = nullptr;  // the way's last strip: the animal arrives once it has scrolled away
    int roadCountdown = 3;
    bool startLaid = false;  // the bottom strip, where the animal starts, is in place
    bool finished = false;
    float sinceHit = 10.0f;  // seconds since the animal was last hit: one bump costs one life
};

}  // namespace Playfold
}  // namespace QvApp
