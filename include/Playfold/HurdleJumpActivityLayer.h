#pragma once
// The hurdle jump: a dog runs along a road through a meadow; cactus and log hurdles come in from the
// right and each tap makes it jump (3 points); a bone, a letter D, a donut or a diamond comes along
// at jump height now and then (5 points; the bone gives a heart back). A hurdle costs a heart; with
// none left the dog sits with its bone. Created by the quiz factory for the node key
// "Playfold.HurdleJumpActivityLayer".

#include <map>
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

class HurdleJumpActivityLayer : public cocos2d::LayerColor {
public:
    static HurdleJumpActivityLayer* create();
    ~HurdleJumpActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    HurdleJumpActivityLayer();
    void loadView();
    void loadBackGround();
    void moveBgParts(const std::string& selector, float speed);
    void createMovingGround();
    void createAndAddRunnerNode();
    void runningAnimation();
    void addHurdles();
    void scheduleHurdleMove(float delay);
    void moveHurdle();
    void showBonusElement(float x);
    void resetBonusElement();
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
    void leaveMovingList(cocos2d::Node* node);

    std::unique_ptr<ActivityChrome> chrome;
    std::unique_ptr<OscillatingSpeed> speed;
    std::unique_ptr<JumpScore> jumpScore;  // the 3 points of the jump under way, counted once it lands unhurt
    std::vector<std::string> hurdleImages;
    std::vector<std::string> characters;
    unsigned currentCharacter = 0;
    std::map<std::string, std::string> characterAssets;
    std::map<std::string, std::vector<std::string>> bonusKinds;
    unsigned bonusKindCount = 4;
    cocos2d::Sprite* runner = nullptr;
    cocos2d::Vec2 runnerBase;
    float groundY = 0;  // the road's line the dog's and the hurdles' feet stand on
    cocos2d::Sprite* bonusElement = nullptr;
    cocos2d::Vec2 bonusStart;
    Controls::GridSchema* sceneryGrid = nullptr;
    Controls::GridSchema* groundGrid = nullptr;
    std::vector<cocos2d::Node*> hurdleList;
    std::vector<cocos2d::Node*> movingList;
    unsigned hurdleCount = 9;
    unsigned nextHurdle = 0;
};

}  // namespace Playfold
}  // namespace QvApp
