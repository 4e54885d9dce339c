#pragma once
// The whack-a-mouse activity: nine holes, mice popping up at random and sinking back; a tap on a
// mouse that is up whacks it (a point, spoken), a tap on a hole whose mouse is down costs one of
// seven hammers. Twenty points clear a stage (the next keeps the mice up a second less); the fourth
// stage's twentieth point, or the seventh hammer lost, ends the game. Each stage is a fresh layer.
// Created by the quiz factory for the node key "Playfold.WhackMouseActivityLayer".

#include <memory>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Controls {
struct GridSchema;
}

namespace Playfold {

class ActivityChrome;

class WhackMouseActivityLayer : public cocos2d::LayerColor {
public:
    static WhackMouseActivityLayer* create();
    ~WhackMouseActivityLayer() override;
    void onEnter() override;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    WhackMouseActivityLayer();
    void loadView();
    void createMouseGridLayout();
    void createMouseOptions();
    void loadHammers();
    void addChromeElements();
    void scheduleMouseCheck();
    void updateTick(float dt);
    void showMouse(int hole);
    void hideMouse(cocos2d::Node* mouse);
    void setMouseActive(cocos2d::Node* mouse);
    void setMouseInactive(cocos2d::Node* mouse);
    void hitMouse(cocos2d::Node* mouse);
    void showHammerAnimation(const cocos2d::Vec2& position);
    void removeHammer(cocos2d::Node* hammer);
    void loadNextStage(float speed);
    void endActivity();
    void showCompleteEffect();
    void showReplayButton();
    void replayActivity();
    void navigateCallback();
    void playAudioEffect(std::string audioId);

    std::unique_ptr<ActivityChrome> chrome;
    Controls::GridSchema* holeGrid = nullptr;
    unsigned hammerSlots = 7;
    unsigned hammersLeft = 7;
    unsigned points = 0;
    std::vector<std::string> applauseIds;
    bool stageOver = false;  // cleared or ended: later taps change nothing
};

}  // namespace Playfold
}  // namespace QvApp
