#pragma once
// The fox runner: a fox runs on the spot while a forest scrolls by; trees with a beehive or a mango
// at their foot come in from the right and each tap makes it jump (3 points); now and then a grape
// vine (5 points and a life back) or the letter f comes instead. Touching the beehive or the mango
// costs a life; with none left the game is over. Created by the quiz factory for the node key
// "Playfold.RunnerFoxActivityLayer".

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
class JumpScore;

class RunnerFoxActivityLayer : public cocos2d::LayerColor {
public:
    static RunnerFoxActivityLayer* create();
    ~RunnerFoxActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    RunnerFoxActivityLayer();
    void loadView();
    void loadBackGround();
    void moveBgParts(const std::string& selector, float speed);
    void createAndAddRunnerNode();
    void runningAnimation();
    void animateBeehive(cocos2d::Node* node);
    void addHurdles();
    void scheduleHurdleMove(float delay);
    void moveHurdle();
    void createBonusElements();
    void showBonusElement(float x, float y);
    void jumpRunner();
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
    std::unique_ptr<JumpScore> jumpScore;  // the 3 points of the jump under way, counted once it lands unhurt
    cocos2d::Sprite* runner = nullptr;
    cocos2d::Vec2 runnerHome;
    Controls::GridSchema* backgroundGrid = nullptr;
    cocos2d::Sprite* vine = nullptr;
    cocos2d::Sprite* letter = nullptr;
    cocos2d::Vec2 bonusPark;
    std::vector<cocos2d::Node*> hurdleList;
    std::vector<cocos2d::Node*> movingParts;
    unsigned hurdleCount = 2;
    unsigned nextHurdle = 0;
    bool bonusLastTurn = false;  // the last turn sent a bonus: this one sends an obstacle
};

}  // namespace Playfold
}  // namespace QvApp
