#pragma once
// The circus activity: a lion runs on the spot while the circus scrolls past, and a tap makes it
// jump (3 points a jump). Round 1: burning rings roll at it on the ground for 30 s; round 2: mice run
// at it along a tightrope for 50 s. A ring or mouse that touches the lion costs one of five lives;
// the fifth ends the game. The score runs on from round 1 into round 2, each round a fresh layer.
// Created by the quiz factory for the node key "Playfold.CircusActivityLayer".

#include <memory>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "math/Vec2.h"

namespace cocos2d {
class Event;
class Node;
class Sprite;
class Touch;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
struct GridSchema;
}

namespace Playfold {

class ActivityChrome;

class CircusActivityLayer : public cocos2d::LayerColor {
public:
    static CircusActivityLayer* create();
    ~CircusActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    CircusActivityLayer();
    void loadView();
    void loadBackGround(const std::string& path);
    // Scrolls the parts of `selector` left at `speed` over the grid's places: a part that reaches the
    // first place comes back at the last one, or `wrapBeyond` points beyond it (a belt of parts).
    void moveParts(const std::string& selector, float speed, Controls::GridSchema* grid, float wrapBeyond = 0.0f);
    void createFireRings();
    void resetCollisionNode(cocos2d::Node* part);
    void createRope();
    // The top of the tightrope, where the lion and the mice stand.
    float ropeTop() const;
    void scheduleMice();
    void createMouse();
    void disposeMouse(cocos2d::Node* mouse);
    void createAndAnimateLion(const cocos2d::Vec2& position);
    void runningAnimation();
    void loadLives();
    void lionJump();
    bool somethingComes();
    void landed();
    void settleJump();
    void jumpFinish();
    void updateTick(float dt);
    void detectCollision();
    void characterHit(cocos2d::Node* hitLion);
    void callComplete(bool won);
    void showReplayButton();
    void showSuccessfullEffect();
    void replayActivity();
    void navigateCallback();
    void addChromeElements();
    void updateScoreBoard();
    void playAudioEffect(std::string audioId);

    std::unique_ptr<ActivityChrome> chrome;
    cocos2d::Sprite* lion = nullptr;
    cocos2d::Vec2 lionPosition;
    std::vector<cocos2d::Node*> movingNodes;
    Controls::GridSchema* backgroundGrid = nullptr;
    Controls::GridSchema* partsGrid = nullptr;
    bool roundWon = false;
    bool jumpHurt = false;    // the last jump was hit (in the air or just after it landed): it scores nothing
    bool jumpLanded = false;  // the last jump has landed and its points are not yet settled
    unsigned scoreAtStart = 0;  // the score as this round began
    bool playAgain = false;     // the replay button was tapped after a lost rope round: it is played again
};

}  // namespace Playfold
}  // namespace QvApp
