#pragma once

#include <memory>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/numbers/BasketballCourt.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

// Number play: one to nine balls lie on a basketball court; each tap throws a ball into the basket
// and lights the next cell of the ten-cell scoreboard (1 to 10) with a star burst while the count
// is spoken. Every ball is an answer; the quiz ends when the last ball has been thrown.
class NumberPlayQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "NumberPlayQuiz";
    static NumberPlayQuiz* create();
    ~NumberPlayQuiz() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    const BasketballCourt& court() const { return court_; }

private:
    void createScoreboardSchemas();
    void createScoreboardSchema();
    void showThrowScore(int n);
    void highlightScoreSlot(int n);

    Schema::AttributeQuizSchema* quizSchema_ = nullptr;
    BasketballCourt court_;
    Controls::GridSchema* scoreGrid_ = nullptr;  // LayoutHelper's
    float boardHeight_ = 0.0f;
};

}  // namespace Quiz
}  // namespace QvApp
