#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Quiz {

// Three children sit in a row, two plates before each; a food container below holds eight foods,
// six healthy ("objectSrc") and two unhealthy ("customKey1"). The child drags the healthy foods
// onto the plates (a fifth of a food over a plate is enough); an unhealthy food fits no plate and
// goes back to its rack. With six plates full the plates go to the children, who eat.
class HealthIsWealthQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "HealthIsWealthQuiz";
    static constexpr const char* HealthyValue = "healthy";
    static constexpr const char* UnhealthyValue = "unhealthy";
    static constexpr const char* FoodOverlap = "20";

    static HealthIsWealthQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void endSpriteMoveActionToHole(cocos2d::Node* node) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

private:
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    Controls::GridSchema* kidsGrid = nullptr;
    Controls::GridSchema* racksGrid = nullptr;
    bool served = false;
};

}  // namespace Quiz
}  // namespace QvApp
