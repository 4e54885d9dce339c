#pragma once

// The bingo quiz dressed as a juice bar: a 3 x 2 board of fruit, a juicer (the sink), a glass and a
// straw. The child taps every fruit that matches the called one; each flies into the juicer, and
// after the last one the juicer turns and juice of the called fruit's colour fills the glass.

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/matching/BingoBoard.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

class BingoQuizV2 : public AttributeBasedQuizLayer {
public:
    static BingoQuizV2* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // The fruit flies into the juicer; the last one starts the juice.
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    QuizSet* currentSet = nullptr;
    Matching::BingoRound round;
    std::string calledColour;
    cocos2d::Rect boardRect;
    cocos2d::Rect sinkRect;

private:
    void computeBoardLayout();
    void makeJuice();
};

}  // namespace Quiz
}  // namespace QvApp
