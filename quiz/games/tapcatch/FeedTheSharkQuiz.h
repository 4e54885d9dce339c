#pragma once

// A sea scene with a shark and three bobbing waves and a row of copies of one object: every copy
// tapped flies to the shark, which bites.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class FeedTheSharkQuiz : public AttributeBasedQuizLayer {
public:
    static FeedTheSharkQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    int foodCount = 0;
    std::string targetAudioId;
    std::string sharkSelector;
    std::vector<std::string> waveSelectors;
    Schema::AttributeQuizSchema* quizSchema = nullptr;  // handed to the framework
    QuizSet* currentSet = nullptr;
    cocos2d::Node* shark = nullptr;
    std::vector<cocos2d::Node*> waves;
    cocos2d::Rect foodRect;
    Controls::GridSchema* foodGrid = nullptr;  // kept by LayoutHelper

protected:
    void createQuizSchema();
    void setupSharkScene();
    void createFoodSchemas(const std::vector<Schema::RealWorldObjectSchema*>& objects);
    Schema::AttributeSpriteSchema* createFoodSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& location);
    void feedShark(cocos2d::Node* node);
    void fadeFood(cocos2d::Node* node);
    void playSharkBite();
    // The strip between the navigation and hint buttons, in this layer's space.
    bool freeStrip(float* left, float* right);
    // The drifting food stays where a finger can reach it: between the buttons, inside the window.
    void keepFoodInReach();
    bool foodSpread = false;
    float beltStart = 0;   // where a copy leaves on the left
    float beltLength = 0;  // how far a copy leaving on the left comes back on the right
};

}  // namespace Quiz
}  // namespace QvApp
