#pragma once

// A hopper (a frog, a bee) waits left of nine stones laid three by three; each stone shows an object
// of the set. The child drags the hopper stone by stone along a path from the left column to the
// middle of the right column: in a number or letter set the path's stones count up through the set,
// in any other set each shows the object the question names. The last stone carries a flag; from it
// the hopper jumps onto its goal (the bee's hive) and the quiz ends. Hopping is the layer's sequence
// holes: only the next stone of the path takes the hopper.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Controls {
struct MatrixElement;
}
namespace Quiz {

struct QuizSet;

class HopQuiz : public AttributeBasedQuizLayer {
public:
    static HopQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void endSpriteMoveActionToHole(cocos2d::Node* node) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

private:
    void layoutStoneArea();
    void createSpriteSchemas(Schema::AttributeQuizSchema* quiz, std::vector<Schema::RealWorldObjectSchema*> objects);
    Schema::AttributeSpriteSchema* createHopperSchema(const std::vector<int>& pathCells, const cocos2d::Size& stone);
    Schema::AttributeSpriteSchema* flaggedStoneHint(Schema::RealWorldObjectSchema* object, Schema::AttributeSpriteSchema* stone);
    Schema::AttributeSpriteSchema* createStoneSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& position,
                                                     const cocos2d::Size& stone);
    void createQuestionText(Schema::AttributeQuizSchema* quiz);
    void standTheHopperOnTheStones();
    // The bank the hopper waits on, stretched from the window's left edge to `right`.
    void layTheBankUpTo(float right);
    // The digits of the object `objectId` burst out of the sprite (a number set only).
    void showNumberBurst(cocos2d::Node* sprite, const std::string& objectId);
    void animateResultAndCallComplete();

    const QuizSet* currentSet = nullptr;
    float stoneMargin = 10.0f;
    int stoneCount = 9;
    int gridRows = 3;
    int gridColumns = 3;
    cocos2d::Vec2 hopperOffset;
    bool isSequenceSet = false;
    Schema::RealWorldObjectSchema* answerObject = nullptr;
    std::string hopperType;
    std::string hopperImage;
    cocos2d::Rect stoneArea;
    Controls::GridSchema* stoneGrid = nullptr;
    bool hopCompletionStarted = false;
    std::vector<Schema::RealWorldObjectSchema*> stoneObjects;
};

}  // namespace Quiz
}  // namespace QvApp
