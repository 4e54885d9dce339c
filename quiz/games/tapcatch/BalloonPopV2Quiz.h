#pragma once

// Coloured balloons rising over a landscape that slowly sinks: tap the balloon with the asked
// number or letter (or burst them all). A right balloon bursts in its colour with a flower of its
// value; every third right balloon hops round the screen instead.

#include <string>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class BalloonPopV2Quiz : public AttributeBasedQuizLayer {
public:
    static BalloonPopV2Quiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    QuizSet* currentSet = nullptr;
    int balloonsLeft = 0;
    std::string backgroundColor;

protected:
    Schema::AttributeSpriteSchema* createBalloonSchema(Schema::RealWorldObjectSchema* object,
                                                      const cocos2d::Vec2& location);
    Schema::AttributeSpriteSchema* createCloudSchema(const std::string& path);
    Schema::AttributeSpriteSchema* createBackdropSchema(const std::string& path);
    void showValueBurst(cocos2d::Node* node, const cocos2d::Vec2& position, const std::string& kind,
                        const std::string& value);
    void flyBalloonAround(cocos2d::Node* node);
};

}  // namespace Quiz
}  // namespace QvApp
