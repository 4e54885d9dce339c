#pragma once

// Five shells along the bottom hold five consecutive objects of an ordered set; one or two shells are
// empty. Eight bubbles carrying objects of the same stretch float up and down above the shells. The
// child drags the right bubble into each empty shell (the layer's peg holes, keyed by the object's
// name): it bursts and the object shows in the shell. A missed bubble stays where it was dropped and
// floats on.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
class RealWorldTypeSchema;
}
namespace Quiz {

struct QuizSet;

class BubbleSequenceQuiz : public AttributeBasedQuizLayer {
public:
    static BubbleSequenceQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    static constexpr int BubbleRows = 2;
    static constexpr int BubbleCols = 4;
    static constexpr int SequenceLength = 5;

private:
    void addBubbles(Schema::AttributeQuizSchema* quiz, const std::vector<Schema::RealWorldObjectSchema*>& bubbles);
    void addShells(Schema::AttributeQuizSchema* quiz, const std::vector<Schema::RealWorldObjectSchema*>& sequence);
    void dropOntoTheShellUnderTheFinger(const cocos2d::Vec2& finger);

    const QuizSet* currentSet = nullptr;
    Schema::RealWorldTypeSchema* shellSet = nullptr;
    std::vector<int> gaps;
    cocos2d::Rect bubbleArea;
    cocos2d::Rect shellArea;
    cocos2d::Rect floatingRoom;  // where the bubbles float, above the shells and clear of the buttons
};

}  // namespace Quiz
}  // namespace QvApp
