#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

// A tortoise carries a sample shape; six bubbles, each holding a shape, float in three rows. The
// question names the sample's value of the property the set's "customKey1" names; the child pops
// every bubble whose shape has that value: its shape jumps into the treasure box and the tortoise
// blinks. The quiz ends when every matching bubble is popped.
class ShapesMatchingQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "ShapesMatchingQuiz";
    static constexpr int BubbleCount = 6;

    static ShapesMatchingQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onQuizProcessingComplete() override;

    const std::string& getTargetProperty() const { return targetProperty; }

private:
    void createBubbles(const std::vector<Schema::RealWorldObjectSchema*>& list, const std::string& property);
    void popBubble(cocos2d::Node* bubble);

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    Controls::GridSchema* bubbleCells = nullptr;
    std::string propertyName;
    std::string targetProperty;
};

}  // namespace Quiz
}  // namespace QvApp
