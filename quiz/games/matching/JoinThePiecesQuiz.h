#pragma once

// One or two pictures of catalogue objects, each cut into a left and a right half lying in two
// neighbouring cells. The child drags one half next to the other (an invisible hole waits beside
// each half, keyed by the half it takes): the joined picture then shows whole, pulses and its name
// is spoken. When every picture is joined the quiz ends.

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class JoinThePiecesQuiz : public AttributeBasedQuizLayer {
public:
    static JoinThePiecesQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

private:
    void createLayout();
    void addHalfAndHole(Schema::AttributeQuizSchema* quiz, Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& cell,
                        const cocos2d::Size& fit, bool leftVisible);
    void joinPicture(cocos2d::Node* whole, const std::string& audioPath);

    cocos2d::Rect playArea;
    Controls::GridSchema* grid = nullptr;
    int pictureCount = 1;
};

}  // namespace Quiz
}  // namespace QvApp
