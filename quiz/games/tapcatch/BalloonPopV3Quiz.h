#pragma once

// Up to three balloons, each tinted with a candy colour and carrying a candy of that colour, rise
// beside a girl with a candy bowl: tap the balloon of the asked colour. Its candy jumps into the
// bowl and the girl's dress takes the balloon's colour; a wrong balloon says its own colour.

#include <string>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class BalloonPopV3Quiz : public AttributeBasedQuizLayer {
public:
    static BalloonPopV3Quiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    QuizSet* currentSet = nullptr;

    // The candy colour a balloon tint stands for ("green" and "pink" have tints of their own).
    static std::string colourOfTint(const std::string& hex);
    static std::string tintOfColour(const std::string& colour);

protected:
    Schema::AttributeSpriteSchema* createBalloonSchema(Schema::RealWorldObjectSchema* object,
                                                      const cocos2d::Vec2& location, const std::string& colour);
    Schema::AttributeSpriteSchema* createCloudSchema(const std::string& path);
    std::vector<Schema::AttributeSpriteSchema*> createGirlSchemas();
    Schema::AttributeSpriteSchema* createBalloonDogSchema();
    void burstCandyBalloon(cocos2d::Node* node, const cocos2d::Color3B& tint);
    void addCandyToBalloon(cocos2d::Node* balloon, const std::string& colour);
    void animateBalloonDog(cocos2d::Node* dog);
};

}  // namespace Quiz
}  // namespace QvApp
