#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Quiz {

// Two creatures stand on habitats at the left, one home at the bottom right; the child taps the
// creature the home belongs to. It shrinks and walks into its home, and a picture of it at home
// fades in where the home stood. Creature, home and at-home picture carry one name in the catalogue
// ("customKey1", "customKey2" and "customKey3" name their sets).
class HomeSweetHomeQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "HomeSweetHomeQuiz";

    static HomeSweetHomeQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

private:
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    std::string answerName;
    std::string atHomeImage;
};

}  // namespace Quiz
}  // namespace QvApp
