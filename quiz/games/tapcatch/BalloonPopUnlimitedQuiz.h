#pragma once

// A balloon scene: a waving character beside a balloon cart in front of a swinging giant wheel,
// balloons floating up without end. The child pops them; a balloon grown at the cart gives its
// colour to the balloon the character holds. The round ends when the question is answered: a balloon carrying the
// asked number, letter or colour popped (in burst-all mode, as many balloons as were laid out).
// The big cart balloon is the one a child reads first: it carries what the question asks (a plain
// balloon of any colour of the pool when every balloon is to burst).

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class BalloonPopUnlimitedQuiz : public AttributeBasedQuizLayer {
public:
    static BalloonPopUnlimitedQuiz* create();
    ~BalloonPopUnlimitedQuiz() override;

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // Adds one balloon (the cart balloon when it is due); nothing while 8 balloons wait.
    void spawnBalloon(float x, float y);

    QuizSet* currentSet = nullptr;
    bool cartBalloonDue = true;
    Controls::GridSchema* gridLocations = nullptr;  // kept by LayoutHelper
    std::vector<Schema::RealWorldObjectSchema*> balloonObjects;
    int balloonCount = 0;
    int cartBalloonsPopped = 0;
    int columnCursor = 0;
    // Where the cart balloon grows, beside the character.
    cocos2d::Vec2 cartBalloonPlace;
    std::string timerKey;
    // The object the question asks for (none in burst-all mode) and the pops still needed to
    // answer it; at 0 the round is over.
    Schema::RealWorldObjectSchema* askedObject = nullptr;
    int answersToFinish = 1;
    // Stream balloons carrying another than the asked object: wrong to tap, never popped, they
    // rise round and round and count towards the balloons waiting at once.
    int wrongInStream = 0;

protected:
    Schema::AttributeSpriteSchema* createBalloonSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2* location);
    // Null when there is no place to start a balloon from (logged once). The balloon carries a
    // random object of the pool, or `carried` when one is given.
    Schema::AttributeSpriteSchema* createStreamBalloonSchema(float x, float y,
                                                             Schema::RealWorldObjectSchema* carried = nullptr);
    void addStreamBalloon(AttributeQuizBaseSprite* sprite, bool grow);
    // Whether a balloon of `size` centred at `centre` (layer space) would cover a balloon already
    // up, where it is now or where it comes back in at the bottom once it has risen off the top.
    bool laneTaken(const cocos2d::Vec2& centre, const cocos2d::Size& size) const;
    // The rising balloons on the layer: the start balloons and the stream, not the cart balloon.
    std::vector<cocos2d::Node*> risingBalloons() const;

private:
    bool _noStreamLogged = false;
};

}  // namespace Quiz
}  // namespace QvApp
