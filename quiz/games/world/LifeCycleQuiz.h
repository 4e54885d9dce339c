#pragma once

#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Quiz {

// Four stage pictures of a life cycle lie shuffled in a strip at the left; the child drags each onto
// its place on a ring, where the stage's name is written over a shadow of its picture. Stage k of
// the set "objectSrc" (catalogue order) belongs to ring place k - 1 only.
class LifeCycleQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "LifeCycleQuiz";
    static constexpr int StageCount = 4;

    static LifeCycleQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

private:
    // Keeps every name inside the ring's rim: moved in towards the middle, or else written smaller.
    void fitNamesInsideRing();

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    std::vector<cocos2d::Vec2> stripPositions;  // shuffled: stage k's piece at k - 1
    cocos2d::Vec2 firstPlace;
};

}  // namespace Quiz
}  // namespace QvApp
