#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace cocos2d {
class Sprite;
class Touch;
class Event;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
class div;
}
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

// Fruits fall one a second from a row along the top; the child drags the girl along the bottom
// to catch them. Ten catches fill the bar on the left and end the round; a fruit that reaches the
// ground fades, and every fruit that leaves is replaced at its place. Only catches count: a tapped
// fruit does nothing.
class RainingFruitsQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "RainingFruitsQuiz";
    static RainingFruitsQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // One pass over the fruits: catches and ground hits (run every 0.01 s while playing).
    void checkCatches();
    // Starts one resting fruit falling (every second).
    void dropNextFruit();

    int getCaughtCount() const { return caughtCount; }
    int getCatchTarget() const { return catchTarget; }
    cocos2d::Sprite* getGirl() const { return girl; }
    cocos2d::Sprite* getCatcher() const { return catcher; }
    Controls::div* getGround() const { return ground; }

private:
    void computeSpawnLayout();
    Schema::AttributeSpriteSchema* createFruitSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& place);
    void respawnFruit(cocos2d::Node* fruit);
    void showProgress();
    bool onGirlTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event);
    void onGirlTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event);
    void createProgressBar();
    void showHint();

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    QuizSet* currentSet = nullptr;
    std::string sceneNumber;
    int objectCount = 0;
    cocos2d::Sprite* girl = nullptr;
    cocos2d::Sprite* catcher = nullptr;
    Controls::div* ground = nullptr;
    Controls::div* progressFill = nullptr;
    cocos2d::Rect spawnRect;
    Controls::GridSchema* spawnLocations = nullptr;
    int caughtCount = 0;
    int catchTarget = 10;
};

}  // namespace Quiz
}  // namespace QvApp
