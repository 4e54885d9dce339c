#pragma once

// Four pictures of two objects in a row: three of one and one of the other. Each opening draws one
// of two questions: tap the three that are the same, or tap the one that is different. Its quiz file
// is "SameVsDifferentQuiz", read afresh for the play; a set's objects name catalogue objects whose
// "imageUri" is the picture shown.

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Quiz {

class SameVsDifferentQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* QuizFileName = "SameVsDifferentQuiz";
    // One picture of the round and whether tapping it is right.
    struct ImageChoice {
        std::string image;
        bool isSolution = false;
    };

    static SameVsDifferentQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // Mode 0 (the same): the quiz's "customKey1"; mode 1 (the different one): "customKey2"; else "".
    static std::string chooseQuestionId(const QuizData& data, int mode);
    // Four choices, shuffled: the first image three times (mode 0) or once (mode 1) as the
    // solutions, the second image in the other places.
    static std::vector<ImageChoice> buildImageChoices(const std::string& firstImage, const std::string& secondImage,
                                                      int mode);

private:
    std::shared_ptr<QuizData> playData;
};

}  // namespace Quiz
}  // namespace QvApp
