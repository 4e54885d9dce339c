#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
class RealWorldTypeSchema;
}  // namespace Schema

namespace Quiz {

struct QuizSet;

// Order the numbers: a row of three empty circles joined by "<" (smallest first) or ">" (largest
// first) signs, and below them three number cards in a random order; the child drags each card into
// the circle of its place.
class AscendingDescendingQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "AscendingDescendingQuiz";
    static AscendingDescendingQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    bool isAscending() const { return isAscending_; }

private:
    // The circles (in the asked order), the cards (shuffled), then the two signs; empty when the
    // card set lacks a drawn number's card.
    std::vector<Schema::AttributeSpriteSchema*> createSpriteSchemas(Schema::RealWorldTypeSchema* cardSet);
    Schema::AttributeSpriteSchema* createNumberSchema(Schema::RealWorldObjectSchema* card, const cocos2d::Vec2& position,
                                                      const cocos2d::Size& size) const;

    QuizSet* currentSet_ = nullptr;
    std::string cardColor_;
    bool isAscending_ = true;
};

}  // namespace Quiz
}  // namespace QvApp
