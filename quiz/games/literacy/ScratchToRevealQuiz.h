#pragma once

// Quiz key 181, "ScratchToRevealQuiz": one picture, chosen at random from the set's objects, hides
// under a scratch overlay (dust on a window, snow, a dusty screen, a generic scratch layer, or a grey
// copy of the picture). Once more than 80 percent of it is scratched the overlay goes, the object's
// sound plays (an animal's own sound in animal sets), the picture pulses or plays its frames, and the
// quiz completes. One variant shows a number on a computer screen beside a clock whose hour hand
// points at it. The scratching and its measure are the attribute sprite's.
//
// A set without objects (or a file without sets) skips the quiz with a log line.

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace cocos2d {
class Animate;
}

namespace QvApp {
namespace Quiz {

struct QuizObject;
struct QuizSet;

class ScratchToRevealQuiz : public AttributeBasedQuizLayer {
public:
    static ScratchToRevealQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onQuizProcessingComplete() override;

    // The three records of the clock (dial, minute hand at 12, hour hand turned 30 degrees an hour).
    void addClockSchemas(int hour);
    cocos2d::Node* getRevealedSprite() const { return revealedSprite; }

protected:
    template <class QuizLayer>
    friend QuizLayer* createQuizLayer();
    ScratchToRevealQuiz() = default;

private:
    void layoutObjectCell();
    Schema::AttributeSpriteSchema* createScratchSpriteSchema(const QuizObject& object, const cocos2d::Vec2& position,
                                                             const cocos2d::Size& size);
    void playCompletion(cocos2d::Node* sprite);
    cocos2d::Animate* createObjectFramesAnimate(cocos2d::Node* sprite);
    void playObjectFrames(cocos2d::Node* sprite, int times);

    cocos2d::Rect layoutRect;
    cocos2d::Vec2 cellPosition;
    cocos2d::Size cellSize;
    cocos2d::Node* revealedSprite = nullptr;  // not owned
    int frameCount = 0;
    std::string framePattern;
    std::string objectImage;  // the chosen object's picture
    std::string objectName;
    std::string objectKind;
    std::string objectValue;
    Schema::AttributeQuizSchema* quizSchema = nullptr;  // handed to the base layer
    const QuizSet* quizSet = nullptr;                   // the quiz manager's
};

}  // namespace Quiz
}  // namespace QvApp
