#pragma once

// A weighing machine with copies of one object in both pans, one pan lighter: drag copies from the
// strip along the top into the lighter pan until both pans hold the same number.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class BalanceQuiz : public AttributeBasedQuizLayer {
public:
    static BalanceQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void endSpriteMoveActionToHole(cocos2d::Node* node) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    QuizSet* currentSet = nullptr;
    int stripColumns = 4;
    int heavyCount = 0;
    int leftCount = 0;
    int rightCount = 0;
    float stripBarHeight = 0.0f;
    std::string panColor;
    cocos2d::Size panCellSize;
    cocos2d::Vec2 machinePosition;
    cocos2d::Vec2 leftPanPosition;
    cocos2d::Vec2 rightPanPosition;
    cocos2d::Size machineSize;
    cocos2d::Size panSize;
    std::string panUri;
    Schema::RealWorldObjectSchema* weightObject = nullptr;

protected:
    void setupBalanceLayout();
    std::vector<Schema::AttributeSpriteSchema*> createPanSchemas(const std::string& side);
    std::vector<Schema::AttributeSpriteSchema*> createChoiceStripSchemas();
    Schema::AttributeSpriteSchema* createWeightSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& location,
                                                     const cocos2d::Size& cellSize);
    Schema::AttributeSpriteSchema* createStripSchema();
    Schema::AttributeSpriteSchema* createBalanceSchema();
};

}  // namespace Quiz
}  // namespace QvApp
