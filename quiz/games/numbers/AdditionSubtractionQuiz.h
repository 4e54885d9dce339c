#pragma once

#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

// Adding and subtracting with a pan strip: a group of two to six pictures, a "+" or "-" sign, a
// group of one or two, "=" and an empty answer frame; along the top four pans each hold a number
// circle. The child drags the circle of the result into the frame.
class AdditionSubtractionQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "AdditionSubtractionQuiz";
    static AdditionSubtractionQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void endSpriteMoveActionToHole(cocos2d::Node* node) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    int getAnswerNumber() const { return answerNumber; }

private:
    // A column of the play area under the strip: its bottom-left corner and size.
    struct Column {
        cocos2d::Vec2 origin;
        cocos2d::Size size;
        cocos2d::Vec2 centre() const { return origin + cocos2d::Vec2(size.width / 2, size.height / 2); }
    };

    // Draws the operation and the numbers and lays out the strip and the columns; false when the
    // strip's picture is not in the catalogue.
    bool initLayout();
    // The operator and equals signs, then the pictures of both groups; false without the set's pictures.
    bool createEquationSchemas(std::vector<Schema::AttributeSpriteSchema*>& list);
    // The four number circles in their pans; false when a circle's picture is missing.
    bool createNumberCircleSchemas(std::vector<Schema::AttributeSpriteSchema*>& list);
    Schema::AttributeSpriteSchema* createPanStripSchema() const;
    Schema::AttributeSpriteSchema* createAnswerFrameSchema() const;

    QuizSet* currentSet = nullptr;
    int panCount = 4;
    float panStripHeight = 0;
    // The area under the strip, less the side strips of the navigation buttons.
    cocos2d::Size playAreaSize;
    cocos2d::Vec2 playAreaOrigin;
    int operation = 0;  // 0 addition, 1 subtraction
    Schema::AttributeSpriteSchema* answerFrameSchema = nullptr;
    Column firstColumn;
    int firstNumber = 0, firstNumberMin = 2, firstNumberMax = 6;
    Column secondColumn;
    int secondNumber = 0, secondNumberMin = 1, secondNumberMax = 2;
    Column answerColumn;
    int answerNumber = 0;
    Column operatorColumn;
    Column equalsColumn;
};

}  // namespace Quiz
}  // namespace QvApp
