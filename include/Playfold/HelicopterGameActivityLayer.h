#pragma once
// The helicopter runner: a helicopter flies over a city in one of two lanes; a tap anywhere moves it
// to the other lane. Flying obstacles come in from the right, each hit costs a heart, and a fuel
// gallon brings one back. Forty seconds of flight reach the helipad (won); three hits end it (lost).
// No score. Created by the quiz factory for the node key "Playfold.HelicopterGameActivityLayer".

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
struct OscillatingSpeed;

class HelicopterGameActivityLayer : public cocos2d::LayerColor {
public:
    static HelicopterGameActivityLayer* create();
    ~HelicopterGameActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    HelicopterGameActivityLayer();
    void loadView();
    void loadBackGround();
    void createBuildingBlocks();
    void moveBuildingBlocks(cocos2d::Node* node, float x);
    void createAndAddHelicopterNode();
    void flyingAnimation();
    void addHurdles();
    void createBonusElements();
    void scheduleHurdleMove(float delay);
    void moveHurdle();
    void showBonusElement(const cocos2d::Vec2& at);
    void shiftLane();
    void scheduleCollisionCheck();
    void updateTick(float dt);
    void detectHurdleCollision();
    void helicopterHit();
    void detectBonusCollection();
    void callComplete(bool won);
    void replayActivity();
    void navigateCallback();
    void playAudioEffect(std::string audioId);

    std::unique_ptr<ActivityChrome> chrome;
    std::unique_ptr<OscillatingSpeed> speed;
    float playTime = 40.0f;
    std::vector<float> lanes;
    unsigned laneCount = 2;
    unsigned currentLane = 0;
    unsigned blockCounter = 0;
    cocos2d::Sprite* helicopter = nullptr;
    cocos2d::Sprite* gallon = nullptr;
    cocos2d::Vec2 gallonStart;
    std::vector<cocos2d::Node*> hurdleList;
    std::vector<cocos2d::Node*> sceneryList;
    unsigned hurdleCount = 6;
    unsigned nextHurdle = 0;
    bool bonusLastTurn = false;  // the last turn sent a bonus: this one sends an obstacle
};

}  // namespace Playfold
}  // namespace QvApp
