#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Controls {
struct GridSchema;
}

namespace Quiz {

struct QuizSet;

// Fill the boxes: a flower shows a number N from 1 to 9, a row of N fruits runs along the top and a
// frame of five boxes (ten when N is above 5) lies below, the first N taking fruit and the others
// tinted. The child drags every fruit into a box; each landing is counted aloud.
class NumberFunQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "NumberFunQuiz";
    static NumberFunQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    int getTargetNumber() const { return targetNumber_; }
    int getPlacedCount() const { return placedCount_; }

private:
    void createQuizSchema(QuizSet* set);
    void setupLayout();
    void createFruitGrid();
    void computeBoxArea();
    void createFlowerGrid();
    void createBoxGrid();
    std::vector<Schema::AttributeSpriteSchema*> createFruitSchemas();
    std::vector<Schema::AttributeSpriteSchema*> createBoxSchemas();

    Schema::AttributeQuizSchema* quizSchema_ = nullptr;
    int maxNumber_ = 9;
    int targetNumber_ = 0;
    int placedCount_ = 0;
    int boxesPerRow_ = 5;
    int boxCount_ = 5;
    int maxBoxCount_ = 10;
    float fruitBandRatio_ = 0.25f;
    float boxBandRatio_ = 0.75f;
    float flowerColumnRatio_ = 0.2f;
    std::string fruitObjectId_;
    std::string fruitBoxHash_ = "fruit_box";
    std::string disabledBoxHash_ = "disabled_box_nonmatch";
    cocos2d::Rect fruitRect_, boxAreaRect_, innerRect_;
    Controls::GridSchema* fruitGrid_ = nullptr;
    Controls::GridSchema* boxGrid_ = nullptr;
    Controls::GridSchema* flowerGrid_ = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
