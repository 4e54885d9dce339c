#pragma once

// Quiz key 182, "HelloPhoneticsQuiz": the picture of one object in a framed box and three word
// buttons below it; the question names the object's first letter and the child taps its word. The
// right tap sparkles and plays the letter's name, its sound and the object's word while the box
// pulses. A wrong button is a wrong attempt.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizObject;
struct QuizSet;

class HelloPhoneticsQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr int ObjectCount = 3;

    static HelloPhoneticsQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    const QuizObject* getTarget() const;

    // A word button's label: the object's name without the set type's prefix, "_" as blanks, upper case.
    static std::string buttonLabel(const std::string& setType, const std::string& objectName);

private:
    void layoutBoard();
    void createQuizSchema();
    void createLetterBox();
    void createWordButtons();
    void playLetterSequence(Schema::RealWorldObjectSchema* object, cocos2d::Node* button);

    QuizSet* _set = nullptr;
    std::string _quizName;
    Schema::AttributeQuizSchema* _quiz = nullptr;
    std::vector<const QuizObject*> _chosen;
    int _targetIndex = 0;
    float _buttonInset = 50.0f;
    cocos2d::Rect _boxArea;
    cocos2d::Rect _optionArea;
    Controls::GridSchema* _boxGrid = nullptr;
    Controls::GridSchema* _optionGrid = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
