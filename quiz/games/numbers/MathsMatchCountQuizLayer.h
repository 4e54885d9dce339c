#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/numbers/PictureBoxes.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Quiz {

struct QuizData;

// Matching a count: a box of pictures, "=", an empty box and a tray of eight pieces; the child
// drags as many pieces into the empty box as the first box holds, each counted aloud. The empty box
// takes exactly that many; the round ends when the counts match. The quiz reads its own quiz file,
// "MathsMatchCountQuiz".
class MathsMatchCountQuizLayer : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "MathsMatchCountQuizLayer";
    static constexpr const char* QuizFileName = "MathsMatchCountQuiz";
    static constexpr int PieceCount = 8;
    static MathsMatchCountQuizLayer* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    int getTargetCount() const { return targetCount; }
    int getPlacedCount() const { return placedCount; }

private:
    void computeBoxPositions();
    void createPieceTray(Schema::AttributeSpriteSchema* pieceTemplate);
    void showEqualsSign();

    std::shared_ptr<QuizData> quizData;
    PictureBoxes boxes;
    std::vector<cocos2d::Vec2> boxPositions;  // the counted box, then the empty box
    cocos2d::Node* targetBox = nullptr;       // the empty box (the layer's child)
    cocos2d::Vec2 equalsPosition;
    int placedCount = 0;
    int targetCount = 0;
};

}  // namespace Quiz
}  // namespace QvApp
