#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace cocos2d {
class Sprite;
}

namespace QvApp {
namespace Quiz {

struct QuizSet;

// Three or four copies of one fruit hang in a row by their stalks from the bough of a tree across the
// top of the orchard; a tapped fruit is fetched by the girl, who walks under it, reaches up and takes
// it. Each pick is announced, with the running count in counting mode ("customKey2" = "fruit_number",
// "customKey1" = the count's audio template).
class HangingFruitsQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "HangingFruitsQuiz";
    static HangingFruitsQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    int getFruitCount() const { return fruitCount; }
    cocos2d::Sprite* getGirl() const { return girl; }

private:
    void computeHangLayout();
    void hangFromABranch();
    void walkToFruit(cocos2d::Node* fruit);
    void playReachAnimation();
    void takeFruit(cocos2d::Node* fruit);

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    QuizSet* currentSet = nullptr;
    int fruitCount = 3;
    int pickedCount = 0;
    bool girlFacesRight = true;
    std::string sceneNumber;
    std::string announceAudioId;
    cocos2d::Sprite* girl = nullptr;
    cocos2d::Rect hangRect;
    Controls::GridSchema* hangLocations = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
