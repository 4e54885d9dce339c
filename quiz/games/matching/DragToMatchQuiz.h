#pragma once

// A board of 2 x 2 cells, each holding two to five pictures of one catalogue object; along the
// bottom a strip with one number circle per cell. The child drags each number onto the cell that
// holds that many pictures (the layer's dark holes judge the drop); a matched cell lights up in the
// board colour. The quiz ends through the layer once every cell has its number.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class DragToMatchQuiz : public AttributeBasedQuizLayer {
public:
    static DragToMatchQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void endSpriteMoveActionToHole(cocos2d::Node* node) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // The counts of the cells, in cell order: low .. high - 1, shuffled.
    std::vector<int> numbers;

private:
    void createLayout();
    std::vector<Schema::AttributeSpriteSchema*> createBoard(const QuizSet& set);
    std::vector<Schema::AttributeSpriteSchema*> createCountedObjects(Schema::RealWorldObjectSchema* object,
                                                                     const cocos2d::Vec2& corner, const cocos2d::Size& size,
                                                                     int count);
    Schema::AttributeSpriteSchema* createCellHoleSchema(const cocos2d::Vec2& corner, const cocos2d::Size& size, int count);
    std::vector<Schema::AttributeSpriteSchema*> createNumberPieces(const QuizSet& set);
    Schema::AttributeSpriteSchema* createPanStripSchema();

    int lowNumber = 2;
    int highNumber = 6;
    int rows = 2;
    int columns = 2;
    int cellCount = 4;
    float barHeight = 0.0f;
    float barNaturalHeight = 0.0f;
    cocos2d::Size gridSize;
    std::string boardColour = "727aa1";
    std::vector<Schema::AttributeSpriteSchema*> holeSchemas;
};

}  // namespace Quiz
}  // namespace QvApp
