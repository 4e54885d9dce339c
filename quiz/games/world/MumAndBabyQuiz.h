#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Quiz {

// Three mothers stand in a column at the left, each on her ledge of ground, a divider, one baby at
// the right; the child taps the baby's mother, who hops down to the foot of the column and walks
// over on the ground, her shadow with her, to stand beside it. Mother and baby carry
// the same name in the catalogue; the background is the set's "bgImg" with the baby's background key.
class MumAndBabyQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "MumAndBabyQuiz";

    static MumAndBabyQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

private:
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    std::string motherName;
    int chosenPlace = 0;
};

}  // namespace Quiz
}  // namespace QvApp
