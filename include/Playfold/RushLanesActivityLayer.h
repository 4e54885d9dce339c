#pragma once
// Rush lanes: seen from above, an elephant walks up a two-lane road between rows of trees; cars come
// down the lanes and each tap moves it to the other lane. A car that goes by without hitting the
// elephant scores 2, as does a launch turn that sends no car; a sugarcane (a heart back) or a
// letter E comes down a lane now and then (5 points). A car costs a heart; with all seven gone the
// game is over. Created by the quiz factory for the node key "Playfold.RushLanesActivityLayer".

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
namespace Controls {
struct GridSchema;
}
namespace Playfold {

class ActivityChrome;
struct OscillatingSpeed;

class RushLanesActivityLayer : public cocos2d::LayerColor {
public:
    static RushLanesActivityLayer* create();
    ~RushLanesActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    RushLanesActivityLayer();
    void loadView();
    void loadBackGround();
    void createMovingGround();
    void createAndAddRunnerNode();
    void runningAnimation();
    void addHurdles();
    void createBonusElements();
    void scheduleHurdleMove(float delay);
    void moveHurdle();
    void carPassed(cocos2d::Node* car);
    void showBonusElement(float x, float y);
    void shiftLane();
    bool otherLaneClear() const;
    void scheduleCollisionCheck();
    void updateTick(float dt);
    void detectHurdleCollision();
    void detectBonusCollection();
    void runnerHit();
    void callComplete();
    void replayActivity();
    void navigateCallback();
    void playAudioEffect(std::string audioId);

    std::unique_ptr<ActivityChrome> chrome;
    std::unique_ptr<OscillatingSpeed> speed;
    std::vector<float> lanes;
    unsigned laneCount = 2;
    unsigned currentLane = 0;
    cocos2d::Sprite* runner = nullptr;
    cocos2d::Sprite* sugarcane = nullptr;
    cocos2d::Sprite* letter = nullptr;
    cocos2d::Vec2 bonusStart;
    Controls::GridSchema* treeGrid = nullptr;
    Controls::GridSchema* dividerGrid = nullptr;
    std::vector<cocos2d::Node*> carList;
    std::vector<cocos2d::Node*> movingList;
    unsigned carCount = 0;
    unsigned nextCar = 0;
};

}  // namespace Playfold
}  // namespace QvApp
