#pragma once

// Quiz key 106, "LearnToTrace": the picture tracing quiz. The outline of a number, a letter or a
// shape over a background picture; the child picks a crayon and traces the outline. Once more than
// 95 percent of its trace path is covered, the hidden pictures fade in and the quiz ends (the base
// layer's tracing does the judging). Each play picks the kind and the picture at random.

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Quiz {

struct TracingQuizData;

class LearnToTrace : public AttributeBasedQuizLayer {
public:
    static LearnToTrace* create();
    ~LearnToTrace() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // Whether the file can be played: the number, letter and shape sets, each with a picture that
    // has an outline to trace. False with one log line naming what is missing.
    static bool isPlayable(const TracingQuizData& data);
};

}  // namespace Quiz
}  // namespace QvApp
