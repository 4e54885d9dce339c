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
    void onQuizProcessingComplete() override;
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

    // The machine tips as a real one does: the beam leans down to the fuller pan, that pan (with the
    // copies on it) hangs lower, the other rides higher and the needle leans the same way; level
    // once both pans hold the same number.
    void buildMovingParts();
    void tipTowardsTheHeavierPan(bool animated);
    // How far the pan of a side (0 left, 1 right) stands above level, as a part of the machine's height.
    float panLift(int side) const;

private:
    cocos2d::Node* _beam = nullptr;
    cocos2d::Node* _needle = nullptr;
    cocos2d::Node* _panPictures[2] = {nullptr, nullptr};  // left, right
    cocos2d::Node* _panBoxes[2] = {nullptr, nullptr};
    float _panLift[2] = {0.0f, 0.0f};  // where each pan box stands now, as panLift gives it
};

}  // namespace Quiz
}  // namespace QvApp
