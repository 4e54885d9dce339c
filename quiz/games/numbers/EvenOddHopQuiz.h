#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

// Even and odd hop: a U-shaped path of lily leaves across a pond, a big start leaf with a frog,
// seven small leaves with seven numbers in a row, a big finish leaf with a flag. The child taps the
// leaves of the asked kind (even or odd) in path order; at each the frog jumps on and the number
// is said. After the last one the frog jumps to the finish and the quiz completes.
class EvenOddHopQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "EvenOddHopQuiz";
    static constexpr int LeafCount = 7;
    static EvenOddHopQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* sprite) override;
    // The frog's hop plays at every right-kind tap; the tap counts only when the frog moves on.
    bool processSequenceHole(cocos2d::Node* sprite) override;

    const std::string& questionType() const { return questionType_; }
    int startNumber() const { return startNumber_; }

private:
    void setUpQuestion();
    void layOutPond();
    std::vector<cocos2d::Vec2> buildPathPositions() const;
    std::vector<Schema::AttributeSpriteSchema*> createEndSchemas();
    std::vector<Schema::AttributeSpriteSchema*> createPathSchemas();
    void playFrogHop(cocos2d::Node* frog);
    void hopToFinish();

    QuizSet* currentSet_ = nullptr;
    Schema::AttributeSpriteSchema* frogSchema_ = nullptr;  // owned by the question record
    std::string questionType_;
    bool completionStarted_ = false;
    int startNumber_ = 0;
    cocos2d::Vec2 finishPosition_;
    cocos2d::Rect pondRect_;
    Controls::GridSchema* leafGrid_ = nullptr;  // LayoutHelper keeps it
    std::vector<cocos2d::Vec2> pathPositions_;
};

}  // namespace Quiz
}  // namespace QvApp
