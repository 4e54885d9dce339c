#pragma once

// The longer grid match: a 3 x 3 board of pictures on the right, and four options from a second
// catalogue set that come one after another to the small square on the left. The child drags each
// option onto the board picture it pairs with (the option's value of one property equals the
// picture's value of another).

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class MatchItemsGridV2Quiz : public AttributeBasedQuizLayer {
public:
    static MatchItemsGridV2Quiz* create();

    Schema::AttributeQuizSchema* getData() override;
    // The board, then the first option slides in.
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    QuizSet* currentSet = nullptr;
    std::string pegProperty;
    std::string holeProperty;
    std::string optionSoundPrefix;
    std::vector<int> chosenCells;
    std::vector<Schema::RealWorldObjectSchema*> boardObjects;
    std::vector<Schema::RealWorldObjectSchema*> optionObjects;

private:
    void layoutSquares();
    void createBoardAndOptions(Schema::AttributeQuizSchema* quiz);
    // The next waiting option slides to the option square; nothing when none waits.
    void bringNextOption();

    cocos2d::Rect optionSquare;
    cocos2d::Rect boardSquare;
    cocos2d::Vec2 optionPosition;
};

}  // namespace Quiz
}  // namespace QvApp
