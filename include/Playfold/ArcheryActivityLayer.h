#pragma once
// The archery activity: an arrow bobs up and down near the left edge and a tap looses it to the
// right, at fruit hanging over the right half of the screen. A hit knocks the fruit down (a
// bull's-eye splits it and scores more, the more the smaller the arrow); all fruit down wins the
// round (a bonus for the spare arrows), the arrows spent loses it. The round's board then stays, its
// points on the score board, until the child taps its replay button: after a won round the next
// stage, after a lost one (or the ninth round) a fresh game. Nine stages; the last is endless until
// the arrows are spent. The score runs on over the rounds of a game, each round a fresh layer.
// Created by the quiz factory for the node key "Playfold.ArcheryActivityLayer".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "2d/LayerColor.h"

namespace cocos2d {
class Event;
class Node;
class Touch;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
struct GridSchema;
}

namespace Playfold {

class ActivityChrome;

class ArcheryActivityLayer : public cocos2d::LayerColor {
public:
    static ArcheryActivityLayer* create();
    ~ArcheryActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The points a bull's-eye scores with an arrow (and fruit) of that scale; 0 for a scale no stage has.
    static unsigned bullsEyePoints(float arrowScale);

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    ArcheryActivityLayer();
    void loadView();
    void loadBackGround(const std::string& path);
    void addTreeToScene(const std::string& path);
    void addTargetObjects();
    void loadMoreTargets();
    void loadArrows();
    cocos2d::Node* drawArrow();
    void moveArrow(cocos2d::Node* node);
    void shootArrow();
    void updateTick(float dt);
    void detectCollision();
    // Hits every hanging fruit the arrow overlaps where it stands now; true when it hit one.
    bool hitFruitAtArrow();
    void targetFallingAnimation(cocos2d::Node* target, bool bullsEye);
    void reloadArrow(bool afterHit);
    void repositionArrow();
    void spendArrow();
    void showSuccessfullEffect();
    void showFailureEffect();
    // The spinning replay button over the round's board, calling `onTap`.
    void showReplayButton(std::function<void()> onTap);
    void replayActivity();
    void playNewGame();
    void navigateCallback();
    void addChromeElements();
    void updateScoreBoard();
    void playAudioEffect(std::string audioId);

    std::unique_ptr<ActivityChrome> chrome;
    unsigned arrowsLeft = 12;
    unsigned targetsLeft = 0;
    cocos2d::Node* arrow = nullptr;
    std::string arrowImage;
    std::vector<float> arrowScales = {1.25f, 1.1f, 1.0f, 0.9f, 0.85f, 0.75f};
    float arrowScale = 1.0f;
    float arrowSpeed = 100.0f;
    std::string fruitName = "apple";
    unsigned minTargets = 3;
    unsigned maxTargets = 7;
    Controls::GridSchema* targetGrid = nullptr;
    bool roundOver = false;  // the round has reached its end: further shots and reloads change nothing
    bool arrowFlying = false;  // loosed and not yet back on the string
    float lastCheckedX = 0.0f;  // where the flying arrow stood at the last collision check
};

}  // namespace Playfold
}  // namespace QvApp
