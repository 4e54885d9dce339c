#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Quiz {

// Naming the parts of a face: a strip at the left holds three word cards, three empty boxes further
// right are each joined by an orange line to a part of the face picture (the set's "customKey1").
// The child drags each word into the box whose line points at that part; a word dropped in another
// box goes back to the strip and counts as a wrong answer. The last word placed completes the quiz.
//
// The set's "objects" name the parts: each gives its word's text id ("objectId"), its voice
// ("audioId", heard when the card is touched) and the point of the picture it names ("x", "y", in
// points from the picture's bottom left corner).
class BodyPartsQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "BodyPartsQuiz";
    static constexpr const char* StripId = "quizchrome_set1_body_parts_strip";
    static constexpr const char* BoxId = "quizchrome_set1_body_parts_rectangle";
    static constexpr const char* WordSelector = "body_parts_word";
    static constexpr const char* BoxSelector = "body_parts_box";
    static constexpr const char* LinesSelector = "body_parts_lines";
    static constexpr const char* PictureSelector = "body_parts_picture";
    static constexpr int PartCount = 3;

    static BodyPartsQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

private:
    struct Part {
        std::string textId;  // of its word, also the value its card and box share
        std::string audioId;
        cocos2d::Vec2 point;  // on the picture
    };

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    cocos2d::Size boxSize;
    std::vector<Part> parts;
};

}  // namespace Quiz
}  // namespace QvApp
