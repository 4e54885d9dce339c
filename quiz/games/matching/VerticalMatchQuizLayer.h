#pragma once

// A counting match: a column of number tiles 1 to 4 on the left, and on the right four rows showing
// one to four copies of a picture, each row under a translucent band. The child drags every number
// onto the band of the row with that many pictures; a right number lands at the row's end, after
// its pictures. Reads the quiz file "VerticalMatchQuiz.json".

#include <memory>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizData;

class VerticalMatchQuizLayer : public AttributeBasedQuizLayer {
public:
    static VerticalMatchQuizLayer* create();
    ~VerticalMatchQuizLayer() override;

    Schema::AttributeQuizSchema* getData() override;
    // The pictures, then a band over each row.
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // A right drop: a blue dot on the tile, "effect_sparkle" and one right attempt.
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    // A wrong drop: "voice_a_aa" and one wrong attempt.
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    // 1 to 4: first the order of the tiles, then the count of each row, row by row.
    std::vector<int> rowCounts;
    float rowsWidthShare = 0.65f;
    float rowsWidth() const;

private:
    Schema::AttributeSpriteSchema* createDraggableSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& position,
                                                         const cocos2d::Size& fitSize);

    std::unique_ptr<QuizData> quizFile;  // read afresh for this play, freed with the layer
    std::vector<cocos2d::Vec2> rowCells;
    cocos2d::Size rowSize;
};

}  // namespace Quiz
}  // namespace QvApp
