#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Controls {
struct GridSchema;
}
namespace Schema {
class RealWorldObjectSchema;
}

namespace Quiz {

struct QuizData;
struct QuizSet;

// The big fish: two bubbles of small fish, left and right, with a big fish between them; the child
// taps the bubble with more fish, or with fewer, as the question asks. The big fish then swallows
// that bubble.
class ComparisonQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "ComparisonQuiz";
    static ComparisonQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    const std::string& getComparisonType() const { return comparisonType_; }

private:
    void generateQuestion();
    void createQuizSchema(QuizData* data);
    Controls::GridSchema* createAreaGrid();
    Controls::GridSchema* createOptionGrid();
    std::vector<Schema::AttributeSpriteSchema*> createSpriteSchemas();
    Schema::AttributeSpriteSchema* createBigFishSchema(const cocos2d::Vec2& position, const cocos2d::Size& fitSize);
    void animateBigFish(cocos2d::Node* bubble);
    void swallowBubble(cocos2d::Node* bubble);

    Schema::AttributeQuizSchema* quizSchema_ = nullptr;
    Controls::GridSchema* areaGrid_ = nullptr;
    Schema::RealWorldObjectSchema* bigFishObject_ = nullptr;
    cocos2d::Rect playRect_;
    int leftCount_ = 0, rightCount_ = 0;
    int minCount_ = 1, maxCount_ = 6;
    cocos2d::Vec2 bigFishPosition_;
    std::string answerSide_;
    std::string comparisonType_;
    Controls::GridSchema* optionGrid_ = nullptr;
    std::string bigFishSelector_ = "bigFish";
    Schema::AttributeSpriteSchema* bigFishSchema_ = nullptr;
    QuizSet* currentSet_ = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
