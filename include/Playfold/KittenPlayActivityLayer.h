#pragma once
// The kitten play: a kitten keeps goal, pacing left and right before the goal post, and a tap
// anywhere kicks the football at the goal. A ball that reaches the goal while the kitten is
// elsewhere is a goal (a point, a sad kitten); a kitten in the way catches it and kicks it back
// (a life lost, a happy kitten). With the five lives gone footballs rain down and the next level
// starts by itself, faster; after the fourth level the activity closes. Created by the quiz
// factory for the node key "Playfold.KittenPlayActivityLayer".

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
class div;
}
namespace Playfold {

class ActivityChrome;

class KittenPlayActivityLayer : public cocos2d::LayerColor {
public:
    static KittenPlayActivityLayer* create();
    ~KittenPlayActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The share of the kitten's box the ball's box covers, in whole percent, each box taken from a
    // node's position over its size: 100 x the overlap's whole area, divided in whole numbers by the
    // kitten box's whole area. A kitten box of no area (its picture missing) catches nothing (0, with
    // a log line).
    static int catchOverlap(const cocos2d::Rect& kitten, const cocos2d::Rect& ball);

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    KittenPlayActivityLayer();
    void loadBackGround();
    void addChromeElements();
    void animateKitten();
    void createBall();
    void shootBall();
    void detectCollision();
    void kickBackFootBall();
    void createLifeContainer();
    void updateLifeContainer();
    void fillLifeContainer();
    void updateScore();
    void replayActivity();
    void showCompleteEffect();
    void navigateCallback();
    void playAudioEffect(std::string audioId);

    std::unique_ptr<ActivityChrome> chrome;
    cocos2d::Sprite* kitten = nullptr;
    cocos2d::Sprite* ball = nullptr;
    Controls::div* scene = nullptr;
    cocos2d::Vec2 leftBound;
    cocos2d::Vec2 rightBound;
    cocos2d::Vec2 kittenHome;
    cocos2d::Vec2 ballStart;
    int maxLives = 5;
    int lives = 5;
    int score = 0;
    float legTime = 2.0f;
    Controls::div* scoreBox = nullptr;
    Controls::div* lifeContainer = nullptr;
    bool ballReady = true;
};

}  // namespace Playfold
}  // namespace QvApp
