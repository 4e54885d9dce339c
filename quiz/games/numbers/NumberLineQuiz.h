#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

// Hop along the number line: a line of ten ticks (0 to 9) across the middle of the quiz area, a
// sum start + jump = ? or start - jump = ? below it; the child taps the tick label where the jump
// ends. A right tap fades in the hops from 0 to the start (first colour), then the hops of the jump
// (second colour); a wrong label is a wrong attempt.
class NumberLineQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "NumberLineQuiz";
    static constexpr int TickCount = 10;
    static NumberLineQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* sprite) override;

    int startNumber() const { return startNumber_; }
    int jumpSize() const { return jumpSize_; }
    bool isSubtraction() const { return isSubtraction_; }
    int answer() const { return answer_; }

private:
    Schema::AttributeSpriteSchema* createSpriteSchema(const std::string& image, const cocos2d::Vec2& position,
                                                      const cocos2d::Size& fitSize);
    std::vector<Schema::AttributeSpriteSchema*> createNumberLineSchemas();
    std::vector<Schema::AttributeSpriteSchema*> createEquationSchemas();
    void revealNodes(const std::string& selector);

    QuizSet* currentSet_ = nullptr;
    cocos2d::Vec2 handPosition_;
    cocos2d::Size handSize_;
    cocos2d::Vec2 lineOrigin_;
    cocos2d::Size lineSize_;
    cocos2d::Vec2 lineCentre_;
    cocos2d::Vec2 equationOrigin_;
    cocos2d::Size equationSize_;
    float equationImageHeight_ = 0;
    int startNumber_ = 0;
    int jumpSize_ = 0;
    std::string startColour_;
    std::string jumpColour_;
    int answer_ = 0;
    std::string operatorImage_;
    std::string startImage_;
    std::string jumpImage_;
    bool isSubtraction_ = false;
};

}  // namespace Quiz
}  // namespace QvApp
