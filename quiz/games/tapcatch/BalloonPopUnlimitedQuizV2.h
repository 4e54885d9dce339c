#pragma once

// Timed archery in front of a swinging giant wheel: five balloons wait unseen along the bottom and
// float up one at a time; every tap shoots an arrow across the screen, and an arrow that covers
// half a balloon pops it for a point. The balloons rise faster every 20 s; after two minutes the
// quiz ends with the points as right answers.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace cocos2d {
class EventListenerTouchAllAtOnce;
}

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class BalloonPopUnlimitedQuizV2 : public AttributeBasedQuizLayer {
public:
    static BalloonPopUnlimitedQuizV2* create();
    ~BalloonPopUnlimitedQuizV2() override;

    void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // Every running arrow against every balloon; run each frame.
    void checkArrowHits();
    void releaseBalloon(float);
    void changeBalloonSpeed(float);
    // Shoots the loaded arrow towards `aim` (layer space): it flies to a balloon tapped there and
    // follows it as it rises, else straight on through the point.
    void shootArrow(const cocos2d::Vec2& aim);

    QuizSet* currentSet = nullptr;
    Schema::AttributeQuizSchema* quizSchema = nullptr;  // handed to the framework
    cocos2d::Rect gridRect;
    Controls::GridSchema* gridLocations = nullptr;  // kept by LayoutHelper
    int balloonCount = 5;
    int arrowHits = 0;
    int speedLevel = 1;
    cocos2d::EventListenerTouchAllAtOnce* touchListener = nullptr;

protected:
    void createQuizSchema();
    void layoutBalloonGrid();
    Schema::AttributeSpriteSchema* createBalloonSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& location);
    void addBalloon(Schema::AttributeSpriteSchema* schema);
    void onTick(float);
    void popBalloon(cocos2d::Node* balloon);
    void loadNewArrow();
    cocos2d::Sprite* createArrowSprite();
    // The released balloon shown at `point` (layer space), if any.
    cocos2d::Node* balloonAt(const cocos2d::Vec2& point);
    void flyArrows(float dt);

    // An arrow in flight: where it heads and the balloon it was shot at (none: straight on).
    // Both nodes are retained while the arrow flies.
    struct Flight {
        cocos2d::Node* arrow = nullptr;
        cocos2d::Node* target = nullptr;
        cocos2d::Vec2 heading;
    };
    void endFlight(Flight& flight);
    std::vector<Flight> flights;
};

}  // namespace Quiz
}  // namespace QvApp
