#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

// Subtraction by striking out shapes: a board with 5 to 20 shapes of two kinds over the sum
// "total (kind one, kind two) - n (kind two) = ? (kind one)"; the child strikes out every shape of
// the second kind, each counted aloud, and the "?" turns into the shapes left.
class CutItOffQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "CutItOffQuiz";
    static CutItOffQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onQuizProcessingComplete() override;

    int getTotalCount() const { return totalCount; }
    int getStrikeCount() const { return strikeCount; }
    int getStruckCount() const { return struckCount; }

    // Rows and columns of the shape grid for a board of `total` shapes (5 to 20).
    static int getShapeRowCount(int total);
    static int getShapeColumnCount(int total);

private:
    void initCounts();
    void createShapeSchemas(Schema::AttributeQuizSchema* quiz, const cocos2d::Vec2& boardCentre,
                            const cocos2d::Size& board);
    void createEquationRowSchemas(Schema::AttributeQuizSchema* quiz, const cocos2d::Vec2& boardCentre,
                                  const cocos2d::Size& board);
    Schema::AttributeSpriteSchema* createEquationItemSchema(const std::string& id, const std::string& type,
                                                           const cocos2d::Vec2& position, const cocos2d::Size& size);
    void showAnswerNumber();

    QuizSet* currentSet = nullptr;
    Schema::RealWorldObjectSchema* kindOneObject = nullptr;
    Schema::RealWorldObjectSchema* kindTwoObject = nullptr;
    int totalCount = 0;
    int kindOneCount = 0;
    int strikeCount = 0;
    int struckCount = 0;
    bool answerShown = false;
    std::string kindOneName;
    std::string kindTwoName;
};

}  // namespace Quiz
}  // namespace QvApp
