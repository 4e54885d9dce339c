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

// One sum or difference of the arithmetic quiz: the two numbers in display order (for a
// subtraction the larger first), the result, and three different answers in display order.
struct MathsQuestion {
    std::string operation;  // "addition" or "subtraction"
    std::vector<int> operands;
    int answer = 0;
    std::vector<int> options;
};

// Adding and subtracting with boxes of pictures: two boxes with a "+" or "-" between them and "="
// after them; the child taps the one of three answer boxes that holds the result. The scene link's
// "set_id" may ask for "addition" or "subtraction"; otherwise the operation is drawn. The quiz reads
// its own quiz file, "MathsAddSubtractQuiz".
class MathsAddSubtractQuizLayer : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "MathsAddSubtractQuizLayer";
    static constexpr const char* QuizFileName = "MathsAddSubtractQuiz";
    static MathsAddSubtractQuizLayer* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    const MathsQuestion& getQuestion() const { return question; }

    // Draws a question: "addition" or "subtraction" as `operation` asks, any other value draws it.
    static MathsQuestion generateQuestion(const std::string& operation);
    // A number from lo to hi - 1 that `excluded` does not hold.
    static int getRandomNumberExcluding(int lo, int hi, const std::vector<int>& excluded);

private:
    void computeLayoutPositions();
    void showOperatorSymbols();

    std::shared_ptr<QuizData> quizData;
    MathsQuestion question;
    PictureBoxes boxes;
    std::vector<cocos2d::Vec2> operandPositions;  // left one first
    std::vector<cocos2d::Vec2> optionPositions;   // bottom one first
    cocos2d::Vec2 operatorPosition;
    cocos2d::Vec2 equalsPosition;
};

}  // namespace Quiz
}  // namespace QvApp
