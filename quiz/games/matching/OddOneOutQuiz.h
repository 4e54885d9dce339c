#pragma once

// One picture four times in four sizes; the child taps the smallest or the largest, whichever the
// question asks (drawn each time the quiz opens). Its quiz file is "OddOneOutQuiz", read afresh for
// the play. A right tap leaves a blue dot and a sparkle on the picture; a wrong one is the layer's
// wrong attempt.

#include <memory>
#include <string>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Quiz {

class OddOneOutQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* QuizFileName = "OddOneOutQuiz";
    static OddOneOutQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // The scale of picture i (0..3): 1.0, 0.9, 0.8, 0.7.
    static float pictureScale(int i);
    // The picture asked for: the last (smallest) for "smallest", else the first (largest).
    static int answerIndex(const std::string& word);

private:
    // The play's quiz file, kept while its set is read.
    std::shared_ptr<QuizData> playData;
};

}  // namespace Quiz
}  // namespace QvApp
