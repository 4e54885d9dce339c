#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Quiz {

// One of the five senses shows as a picture and up to five objects stand in bubbles; the child taps
// the object that belongs to the shown sense (the catalogue's category of the object). The right
// tap animates the sense picture and ends the quiz; a wrong one counts and shows the object's name.
class FiveSensesQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "FiveSensesQuiz";
    static constexpr const char* SceneId = "RealWorldScene_195";

    static FiveSensesQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    // The senses an object may have to stand beside an answer of `target`; none for a value that
    // is not one of the five ("sight", "hear", "smell", "touch", "taste").
    static const std::vector<std::string>& distractorSenses(const std::string& target);

    const std::string& getTargetSense() const { return targetSense; }

private:
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    std::string targetSense;
    std::vector<cocos2d::Vec2> placeholderPositions;
};

}  // namespace Quiz
}  // namespace QvApp
