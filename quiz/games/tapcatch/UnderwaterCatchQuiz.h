#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Controls {
class div;
}
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

// A fishing scene: objects float under the water and a fisher on the waves reels up each one the
// child taps. In fish mode ("customKey3" = "fish") fish swim in their own places, every catch is
// counted aloud and fills a bar, and a caught fish comes back after 2 s until ten are caught.
class UnderwaterCatchQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "UnderwaterCatchQuiz";
    static UnderwaterCatchQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    bool isFishMode() const { return catchKind == "fish"; }
    int getCatchCount() const { return catchCount; }
    int getCaughtCount() const { return caughtCount; }
    cocos2d::Node* getFisher() const { return fisher; }

private:
    void createCounterPanel();
    void layoutFishLanes(const std::vector<Schema::RealWorldObjectSchema*>& list,
                         const std::vector<Schema::RealWorldObjectSchema*>& set);
    float fishSlotX(int slot, cocos2d::Node* caught) const;
    Schema::AttributeSpriteSchema* createCatchSpriteSchema(Schema::RealWorldObjectSchema* object,
                                                           const cocos2d::Vec2& position);
    void moveFisher(cocos2d::Node* object);
    void drawRodLine(cocos2d::Node* object);
    void reelIn(cocos2d::Node* object);
    void landFish(cocos2d::Node* object);
    void countFish(Schema::AttributeSpriteSchema* schema, cocos2d::Node* object);

    int catchCount = 2;
    bool facingLeft = true;
    int caughtCount = 0;
    std::string wave1Selector;
    std::string wave2Selector;
    std::string catchKind;
    std::string scenePrefix;
    cocos2d::Node* wave1 = nullptr;
    cocos2d::Node* wave2 = nullptr;
    Controls::div* counterBar = nullptr;
    Controls::div* counterFrame = nullptr;
    std::string fisherSelector;
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    QuizSet* currentSet = nullptr;
    cocos2d::Node* fisher = nullptr;
    cocos2d::Rect gridRect;
    Controls::GridSchema* gridLocations = nullptr;
    // Fish mode: where each fish sets off, the step between neighbouring fish round their loop, and
    // the slot of the loop each fish (and the fish that comes back in its place) swims in.
    std::vector<cocos2d::Vec2> fishPlaces;
    float fishStep = 0;
    std::map<const Schema::AttributeSpriteSchema*, int> fishSlots;
};

}  // namespace Quiz
}  // namespace QvApp
