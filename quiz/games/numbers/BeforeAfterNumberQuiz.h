#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldSceneSchema;
}
namespace Quiz {

class ScenePlacement;

// Before and after: a train stands in the scene; its first three waggons carry a red number (2 to
// 8) between two question marks. Three number tiles in yellow frames offer the numbers just before
// and just after it and one other number. The child drags each missing number onto its question
// mark; a wrong drop sends the tile back. With both in place the engine smokes, the train sound
// plays and two seconds later the train drives off to the left with its numbers and the animals
// riding in it; then the quiz ends.
class BeforeAfterNumberQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "BeforeAfterNumberQuiz";
    static constexpr const char* SceneId = "RealWorldScene_140";
    static BeforeAfterNumberQuiz* create();
    BeforeAfterNumberQuiz();
    ~BeforeAfterNumberQuiz() override;

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    // A number let go over a waggon that still asks for a number is judged as dropped on that
    // waggon's question mark.
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    // The framework's own completion, called when the train has left.
    virtual void callBaseQuizProcessingComplete();

    // The three option numbers for a middle number: before, after and a third number from 1 to 9
    // that is none of the train's three, in an order drawn with the app's generator.
    static std::vector<int> drawOptions(int middle);

    int middleNumber() const { return middleNumber_; }
    bool isDeparting() const { return departing_; }

private:
    bool createQuestion();
    void computeWaggonGrid();
    void computeOptionGrid();
    std::vector<Schema::AttributeSpriteSchema*> createOptionSchemas();
    std::vector<Schema::AttributeSpriteSchema*> createTrainNumberSchemas();
    std::string numberImage(int n) const;
    void addAnimalsToWaggons();
    // The waggon that carries the question mark, or null.
    cocos2d::Node* waggonUnder(cocos2d::Node* questionMark);
    void settleTilesDroppedOnWaggons(const cocos2d::Vec2& finger);
    void addEngineSmoke();
    void startTrainDeparture();
    void departTrain();
    void spinWheels();
    void driveTrainAway();

    Schema::AttributeQuizSchema* quizSchema_ = nullptr;
    std::string numberImageFormat_;
    cocos2d::Size waggonCellSize_;
    Controls::GridSchema* waggonGrid_ = nullptr;  // LayoutHelper's
    Controls::GridSchema* optionGrid_ = nullptr;  // LayoutHelper's
    std::vector<int> options_;
    std::vector<int> trainNumbers_;
    int beforeNumber_ = 0;
    int afterNumber_ = 0;
    int middleNumber_ = 0;
    Schema::RealWorldSceneSchema* scene_ = nullptr;
    std::unique_ptr<ScenePlacement> placement_;
    float trainMoveDuration_ = 3.0f;
    std::string questionMarkImage_;
    bool departing_ = false;
};

}  // namespace Quiz
}  // namespace QvApp
