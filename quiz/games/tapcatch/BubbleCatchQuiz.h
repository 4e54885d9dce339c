#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

// Three or four bubbles, each holding the same object, float over a scene with a girl in it. A
// tapped bubble pops, the object is named, and the girl walks under it and catches it as it drops.
// When all are caught she walks off, a second girl waves, and the round ends five seconds after
// the last tap. Fish, waves and small bubbles of the scene move the whole time.
class BubbleCatchQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "BubbleCatchQuiz";
    static BubbleCatchQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    int getBubbleCount() const { return bubbleCount; }
    cocos2d::Node* getGirl() const { return girl; }

private:
    void animateFishes();
    void riseBubble(cocos2d::Node* sprite);
    void walkToBubble(cocos2d::Node* sprite);
    void playReachAnimation();
    void takeObject(cocos2d::Node* sprite);
    void checkAllFound();
    void celebrate();

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    QuizSet* currentSet = nullptr;
    int bubbleCount = 3;
    bool girlFacesRight = true;
    std::string sceneNumber;
    std::string girlSelector;
    cocos2d::Node* girl = nullptr;
    std::string announceAudioId;
    cocos2d::Rect bubbleRect;
    Controls::GridSchema* bubbleLocations = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
