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
    // Every copy drifts at the same pace, so the row keeps its spacing as it wraps round.
    void driftAtOnePace();
    // The row passes over the buttons in the window's bottom corners.
    void liftRowClearOfButtons();
};

}  // namespace Quiz
}  // namespace QvApp
