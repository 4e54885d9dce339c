#pragma once

// Quiz key 102, "ColorTheObjectsQuizV3": the colouring page with a fox. The question bar shows,
// there is no background picture and no canvas, the palette swatches stand in one column, each framed
// by a border in its own colour, and on wide screens a fox at the right blinks while the child colours
// and jumps on the spot at the end. The colouring, the endings and the scoring are those of
// ColorTheObjects; the falling stars are yellow.

#include <memory>
#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "framework/ColorQuizData.h"
#include "games/literacy/ColorCompletionAnimations.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Quiz {

class ColorTheObjectsQuizV3 : public AttributeBasedQuizLayer {
public:
    static ColorTheObjectsQuizV3* create();
    ~ColorTheObjectsQuizV3() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onQuizProcessingComplete() override;

    // The fox's loops: two waiting frames then a 2 s rest, forever; the celebration frames with a jump
    // on the spot, then 0.8 s of rest, forever.
    static void playFoxIdle(cocos2d::Node* fox);
    static void playFoxCelebration(cocos2d::Node* fox);

    ColorCompletionAnimations& completion() { return _completion; }

protected:
    template <class QuizLayer>
    friend QuizLayer* createQuizLayer();
    ColorTheObjectsQuizV3();

private:
    void createColorBoards(const ColorQuizData& data);
    void createFox();
    void addSwatchBorders();

    std::unique_ptr<ColorQuizData> colorData;  // the parsed file; the sprite records are built from it
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    ColorCompletionAnimations _completion;
};

}  // namespace Quiz
}  // namespace QvApp
