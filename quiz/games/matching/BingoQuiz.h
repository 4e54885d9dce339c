#pragma once

// A bingo board of pictures from a catalogue set: one object is called by a property (its name, its
// colour), and the child taps every picture on the board that matches it; each right picture jumps
// into the sink beside the board.

#include "framework/AttributeBasedQuizLayer.h"
#include "games/matching/BingoBoard.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

class BingoQuiz : public AttributeBasedQuizLayer {
public:
    static BingoQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // The called value is spoken and the picture jumps into the sink.
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    QuizSet* currentSet = nullptr;
    Matching::BingoRound round;
    cocos2d::Rect boardRect;
    cocos2d::Rect sinkRect;

private:
    void computeBoardLayout();
};

}  // namespace Quiz
}  // namespace QvApp
