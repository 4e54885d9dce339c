#pragma once

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Size.h"

namespace QvApp {
namespace Quiz {

// A still picture to talk about: a strip with three boxes at the left, three boxes further right
// joined to them by orange lines, and one object picture (the set's "customKey1"). Nothing on it
// reacts to a touch and nothing completes it: the child leaves it by the next or home button.
class BodyPartsQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "BodyPartsQuiz";
    static constexpr const char* StripId = "quizchrome_set1_body_parts_strip";
    static constexpr const char* BoxId = "quizchrome_set1_body_parts_rectangle";

    static BodyPartsQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

private:
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    cocos2d::Size boxSize;
};

}  // namespace Quiz
}  // namespace QvApp
