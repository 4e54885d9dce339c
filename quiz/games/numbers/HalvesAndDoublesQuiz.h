#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

// Halves and doubles with a ladybird's spots. A "half" question: both wings carry the spots of
// half the number; the child drags half of them, from either wing, into the big outlines at the
// lower left (the hand shows a left wing's spot).
// A "double" question: the right wing carries the number's spots, the left wing as many outlines;
// the child drags the big spots onto the left wing. Every spot fits every outline. The last placed
// spot plays the caption ("the half of 8 is 4") and the quiz completes 2.5 s later.
class HalvesAndDoublesQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "HalvesAndDoublesQuiz";
    static constexpr const char* Half = "half";
    static constexpr const char* Double = "double";
    static HalvesAndDoublesQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* spot) override;

    // Spots per wing for a question type and number: half the number for "half", the number for
    // "double"; 0 when the type is neither, when a half is asked of an odd number (it has no whole
    // half: both wings together would show one spot fewer than the number asked) or when the count
    // has no spot layout (1 to 5).
    static int spotCountFor(const std::string& type, int number);
    // The caption said when the last spot is placed.
    static std::string captionFor(const std::string& type, int number);
    // The spot offsets of a count (fractions of a wing, from the middle of its inner edge).
    static const std::vector<cocos2d::Vec2>& getSpotLayouts(int count);

private:
    Schema::AttributeSpriteSchema* createPartSchema(const std::string& objectId, const cocos2d::Rect& rect);
    // A small dark spot that can be dragged into any big outline, where it grows to fill it.
    Schema::AttributeSpriteSchema* createLooseSmallSpot(const cocos2d::Vec2& at);
    std::vector<Schema::AttributeSpriteSchema*> createRightWingSpotSchemas();
    std::vector<Schema::AttributeSpriteSchema*> createLeftWingSpotSchemas();
    std::vector<Schema::AttributeSpriteSchema*> createBigAreaSpotSchemas();
    std::string imageOf(const std::string& objectId) const;

    QuizSet* currentSet_ = nullptr;
    int number_ = 0;
    int spotCount_ = 0;
    float bigAreaScale_ = 1.25f;
    float partScale_ = 0.9f;
    std::string questionType_;
    cocos2d::Rect leftPartRect_;
    cocos2d::Vec2 handStart_;
    cocos2d::Vec2 handEnd_;
    bool resultPlayed_ = false;
    int placed_ = 0;  // spots placed in the outlines of a half
};

}  // namespace Quiz
}  // namespace QvApp
