#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

// Five to seven objects swing in a row along the top of a scene with a girl in it. Every object is
// a right answer: a tapped one is caught by the girl, who runs under it, reaches up, and lets it
// drop into her hands. Two quick taps run two catches at once.
class FlyingShapesQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "FlyingShapesQuiz";
    static FlyingShapesQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    int getObjectCount() const { return objectCount; }
    cocos2d::Node* getGirl() const { return girl; }

private:
    void catchObject(cocos2d::Node* object);
    void animateGirlCatch();
    void dropObject(cocos2d::Node* object);

    int objectCount = 5;
    bool facingRight = true;
    std::string sceneName;
    std::string girlSelector;
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    QuizSet* currentSet = nullptr;
    cocos2d::Node* girl = nullptr;
    cocos2d::Rect gridRect;
    Controls::GridSchema* gridLocations = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
