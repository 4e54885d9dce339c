#pragma once

// Two squares: the right one a 2 x 2 board of pictures from one catalogue set, the left one a single
// draggable picture from a second set. The child drags the single picture onto the board picture it
// pairs with: the board picture's value of the set's pairing property (the letter an object starts
// with, say) is the draggable object's name. The right picture then fades and speaks.

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/matching/GridSquares.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

class MatchItemsGridQuiz : public AttributeBasedQuizLayer {
public:
    static MatchItemsGridQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    QuizSet* currentSet = nullptr;
    std::string pairingProperty;
    std::string answerValue;

private:
    void layoutSquares();

    float gridGap = 20.0f;
    cocos2d::Rect pegSquare;
    cocos2d::Rect holeSquare;
};

}  // namespace Quiz
}  // namespace QvApp
