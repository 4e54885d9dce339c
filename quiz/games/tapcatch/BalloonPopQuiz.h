#pragma once

// Balloons, bubbles, flying saucers or spaceships carrying numbers or letters: tap the one with the
// asked value, or burst them all. A saucer carries a cow, a spaceship an astronaut: the right one
// flies off with its rider.

#include <string>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class BalloonPopQuiz : public AttributeBasedQuizLayer {
public:
    static BalloonPopQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    QuizSet* currentSet = nullptr;  // owned by the quiz data

protected:
    Schema::AttributeSpriteSchema* createBalloonSchema(Schema::RealWorldObjectSchema* object,
                                                      const cocos2d::Vec2& location);
    Schema::AttributeSpriteSchema* createCloudSchema(const std::string& path);
    Schema::AttributeSpriteSchema* createStarSchema(const std::string& path);
    // The tapped saucer or spaceship flies off out of the window with its rider.
    void flyAway(cocos2d::Node* craft, const std::string& sound);
    void animateCow(cocos2d::Node* cow);
    void animateGnome(cocos2d::Node* gnome);
    void twinkleStar(cocos2d::Node* star);
    static void repositionStar(cocos2d::Node* star);
    static void rescaleStar(cocos2d::Node* star);
};

}  // namespace Quiz
}  // namespace QvApp
