#pragma once

#include <memory>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/numbers/BasketballCourt.h"

namespace cocos2d {
class Label;
}

namespace QvApp {
namespace Quiz {

// Number play with a score counter: the court of NumberPlayQuiz on the set's own background, with a
// scoreboard in the middle whose number counts the throws (0 to the number of balls).
class NumberPlayV2Quiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "NumberPlayV2Quiz";
    static NumberPlayV2Quiz* create();
    ~NumberPlayV2Quiz() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    const BasketballCourt& court() const { return court_; }

private:
    void createScoreboardSchemas();
    void updateScoreLabel();
    static void setLabelText(cocos2d::Node* label, int n);

    Schema::AttributeQuizSchema* quizSchema_ = nullptr;
    BasketballCourt court_;
    Controls::GridSchema* scoreGrid_ = nullptr;  // LayoutHelper's
    Controls::GridSchema* scoreLabelGrid_ = nullptr;  // LayoutHelper's
};

}  // namespace Quiz
}  // namespace QvApp
