#pragma once
// The kitten play: a kitten keeps goal, pacing left and right before the goal post, and a tap
// kicks the football at the goal, towards the tap: the ball flies to the point of the kitten's
// line, between the posts, nearest the tap. A ball that reaches the goal with its picture clear of
// the kitten's is a goal (a point, a sad kitten); a ball whose picture meets the kitten's is caught
// and kicked back (a life lost, a happy kitten). With the five lives gone footballs rain down and
// the next level starts by itself, faster; after the fourth level the activity closes. Created by
// the quiz factory for the node key "Playfold.KittenPlayActivityLayer".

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
class div;
}
namespace Playfold {

class ActivityChrome;
struct KittenPictures;

class KittenPlayActivityLayer : public cocos2d::LayerColor {
public:
    static KittenPlayActivityLayer* create();
    ~KittenPlayActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    KittenPlayActivityLayer();
    void loadBackGround();
    void addChromeElements();
    void animateKitten();
    void createBall();
    // Where a tap at `tap` (the scene's space) sends the ball: the point of the kitten's line
    // nearest the tap that keeps the ball, as small as it arrives, wholly between the posts.
    cocos2d::Vec2 aimAt(const cocos2d::Vec2& tap) const;
    void shootBall(const cocos2d::Vec2& target);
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
    std::unique_ptr<KittenPictures> pictures;  // the alpha of the pictures the catch looks at, decoded once
    cocos2d::Sprite* kitten = nullptr;
    cocos2d::Sprite* ball = nullptr;
    Controls::div* scene = nullptr;
    cocos2d::Vec2 leftBound;
    cocos2d::Vec2 rightBound;
    cocos2d::Vec2 kittenHome;
    cocos2d::Vec2 ballStart;
    float goalLeft = 0;   // the inner edges of the goal posts along x, in the scene
    float goalRight = 0;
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
