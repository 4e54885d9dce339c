#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

// Compare the groups: two groups of one picture on light blue panels, left and right, and between
// them the buttons "greater", "equal" and "less"; the child taps how the left group compares with
// the right one.
class CountComparisonQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "CountComparisonQuiz";
    static CountComparisonQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // The button that answers a left group of `left` pictures against a right one of `right`.
    static std::string answerButton(int left, int right);

private:
    // The quiz area less the button strips along its side edges: groups and buttons lie in it.
    cocos2d::Rect playArea() const;
    Schema::AttributeSpriteSchema* createGroupObjectSchema(const std::string& image, const cocos2d::Vec2& position,
                                                          const cocos2d::Size& fitSize);
    // The group's pictures followed by its panel.
    std::vector<Schema::AttributeSpriteSchema*> createGroupSchemas(const std::string& image, bool rightSide);

    QuizSet* currentSet = nullptr;
    cocos2d::Size objectFitSize;
    float buttonColumnRatio = 0.22f;
};

}  // namespace Quiz
}  // namespace QvApp
