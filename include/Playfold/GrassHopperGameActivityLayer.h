#pragma once
// The grasshopper runner: a grasshopper runs on the spot while a meadow scrolls by; potholes roll
// in from the right and each tap makes it jump (3 points); now and then a cherry, a grain or the
// letter g comes instead (5 points; the fruit gives a life back). A pothole costs a life; with
// none left the game is over. Created by the quiz factory for the node key
// "Playfold.GrassHopperGameActivityLayer".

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

class GrassHopperGameActivityLayer : public cocos2d::LayerColor {
public:
    static GrassHopperGameActivityLayer* create();
    ~GrassHopperGameActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    GrassHopperGameActivityLayer();
    void loadView();
    void loadBackGround();
    void moveBgParts(const std::string& selector, float speed);
    void createAndAddRunnerNode();
    void runningAnimation();
    void jumpingAnimation();
    void addHurdles();
    void scheduleHurdleMove(float delay);
    void moveHurdle();
    void createBonusElements();
    void showBonusElement(float x, float y);
    void resetBonusPos(cocos2d::Node* node);
    void jumpRunner();
    void scheduleCollisionCheck();
    void updateTick(float dt);
    void detectHurdleCollision();
    void detectBonusCollection();
    void collectFruit(cocos2d::Sprite* fruit, const char* log, const char* sound, const std::string& frames);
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
    cocos2d::Sprite* cherry = nullptr;
    cocos2d::Sprite* letter = nullptr;
    cocos2d::Sprite* grain = nullptr;
    cocos2d::Vec2 bonusPark;
    std::vector<cocos2d::Node*> hurdleList;
    std::vector<cocos2d::Node*> movingParts;
    unsigned hurdleCount = 2;
    unsigned nextHurdle = 0;
    bool bonusLastTurn = false;  // the last turn sent a bonus: this one sends an obstacle
};

}  // namespace Playfold
}  // namespace QvApp
