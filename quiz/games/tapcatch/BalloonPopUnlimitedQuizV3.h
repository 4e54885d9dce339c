#pragma once

// The balloon-cart scene played against the clock: four waiting balloons float up one every half
// second, every tapped balloon pops for a point on the archery board, and a big balloon grown above
// the cart, popped, gives its colour to the balloon the character holds. The balloons speed up every 15 s; after 90 s
// the quiz ends with the points as right answers.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class BalloonPopUnlimitedQuizV3 : public AttributeBasedQuizLayer {
public:
    static BalloonPopUnlimitedQuizV3* create();
    ~BalloonPopUnlimitedQuizV3() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    void releaseBalloon(float);
    void changeBalloonSpeed(float);

    QuizSet* currentSet = nullptr;
    Schema::AttributeQuizSchema* quizSchema = nullptr;  // handed to the framework
    cocos2d::Rect gridRect;
    Controls::GridSchema* gridLocations = nullptr;  // kept by LayoutHelper
    int balloonCount = 4;
    int arrowHits = 0;
    int speedLevel = 1;
    std::vector<Schema::RealWorldObjectSchema*> balloonObjects;

protected:
    void createQuizSchema();
    void layoutBalloonGrid();
    Schema::AttributeSpriteSchema* createBalloonSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& location);
    Schema::AttributeSpriteSchema* createBigBalloonSchema();
    void addBalloon(Schema::AttributeSpriteSchema* schema, bool big);
    void showBigBalloon();
};

}  // namespace Quiz
}  // namespace QvApp
