#pragma once
// The basketball: a row of baskets glides across the upper middle of the court and a ball waits
// near the bottom. A tap anywhere throws the ball straight up; on its way down it passes in front of
// the baskets until it reaches a rim: fitting wholly between the rim's ends it drops into the net
// and scores (a point for every check in which it lies wholly inside a basket, one at least), and
// meeting the rim partly it bounces off clear of the net. A throw that scores nothing costs one of six spare
// balls; a miss with none left ends the level with a shower of balls, its points still on the board,
// and a replay button that starts the next level (four levels, the last two with fewer, faster
// baskets; after the fourth a fresh game).
// Created by the quiz factory for the node key "Playfold.BasketballActivityLayer".

#include <memory>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "math/Rect.h"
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

class BasketballActivityLayer : public cocos2d::LayerColor {
public:
    static BasketballActivityLayer* create();
    ~BasketballActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    BasketballActivityLayer();
    void loadView();
    void addBaskets();
    void moveBasket(cocos2d::Node* basket);
    void loadBasketBalls();
    cocos2d::Sprite* drawBall();
    void addChromeElements();
    void shootBall();
    void scheduleBasketCheck();
    void unscheduleBasketCheck();
    void updateTick(float dt);
    void detectBasketHit();
    void scorePoint();
    void watchTheRims();
    void bounceOffTheRim(const cocos2d::Rect& ball, const cocos2d::Rect& hoop);
    void changeBallZindex(cocos2d::Node* node, int z);
    void processBallShoot();
    void showCompleteEffect();
    void showReplayButton();
    void replayActivity();
    void navigateCallback();
    void playAudioEffect(std::string audioId);

    std::unique_ptr<ActivityChrome> chrome;
    unsigned balls = 7;
    unsigned points = 0;
    int basketSlots = 6;
    float basketSpeed = 35.0f;
    bool scored = false;
    bool inFlight = false;
    cocos2d::Sprite* ball = nullptr;
    cocos2d::Node* netEntered = nullptr;  // the hoop the ball in flight dropped into, if any
    float lastBallBottom = 0.0f;          // the falling ball's lowest point a frame ago
    cocos2d::Vec2 ballStart;
    Controls::GridSchema* basketGrid = nullptr;
};

}  // namespace Playfold
}  // namespace QvApp
