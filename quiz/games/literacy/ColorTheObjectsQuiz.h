#pragma once

// Quiz key 100, "ColorTheObjects": a colouring page. One object of the colouring file, made of one or
// more line pictures, stands on a painter's canvas with a palette of colour blobs at the left. The
// child picks a colour and taps the regions of the picture; each tap flood-fills the region with the
// picked colour. When every marked region of every picture is filled, the picture plays the ending
// the file names for it, the blob character jumps (wide screens), and the quiz ends. A tap that does
// not raise a picture's fill percentage counts one wrong attempt.

#include <memory>
#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "framework/ColorQuizData.h"
#include "games/literacy/ColorCompletionAnimations.h"

namespace cocos2d {
class Sprite;
}

namespace QvApp {
namespace Quiz {

class ColorTheObjectsQuiz : public AttributeBasedQuizLayer {
public:
    static ColorTheObjectsQuiz* create();
    ~ColorTheObjectsQuiz() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onQuizProcessingComplete() override;

    // The blob character's loops: idle (not while jumping) and the jump at the end.
    void playCharacterIdle();
    void playCharacterJump();

    ColorCompletionAnimations& completion() { return _completion; }
    cocos2d::Sprite* getCharacter() const { return character; }

protected:
    template <class QuizLayer>
    friend QuizLayer* createQuizLayer();
    ColorTheObjectsQuiz();

private:
    void createQuizSchema(const ColorQuizData& data);
    void createCanvas();
    void createCharacter();

    std::unique_ptr<ColorQuizData> colorData;  // the parsed file; objectImages points into it
    Schema::AttributeQuizSchema* quizSchema = nullptr;  // handed to the base layer by getData
    std::string directory;
    const std::vector<ColorQuizImage>* objectImages = nullptr;
    cocos2d::Vec2 layoutAnchor;
    cocos2d::Sprite* character = nullptr;  // child of the layer, or null
    bool isCharacterJumping = false;
    bool hasCharacter = false;
    ColorCompletionAnimations _completion;
};

}  // namespace Quiz
}  // namespace QvApp
