#pragma once

// Balloons, bubbles, flying saucers or spaceships carrying numbers or letters: tap the one with the
// asked value, or burst them all. A saucer drops its cow, a spaceship its gnome.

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
    void releaseCow(cocos2d::Node* node, const std::string& sound);
    void releaseGnome(cocos2d::Node* node, const std::string& sound);
    cocos2d::Node* releaseFigure(cocos2d::Node* node, const std::string& selector, const std::string& sound);
    void dropCow(cocos2d::Node* cow);
    void dropGnome(cocos2d::Node* gnome);
    void animateCow(cocos2d::Node* cow);
    void animateGnome(cocos2d::Node* gnome);
    void twinkleStar(cocos2d::Node* star);
    static void repositionStar(cocos2d::Node* star);
    static void rescaleStar(cocos2d::Node* star);
    static void stopNodeActionsByTag(cocos2d::Node* node, int tag);
};

}  // namespace Quiz
}  // namespace QvApp
