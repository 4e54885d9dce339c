#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "framework/TapHint.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldSceneSchema;
}
namespace Quiz {

struct QuizSet;

// Pizza parts: a kitchen with a pizza of four slices on a plate on the shelf, a monster on the
// table and beside it the fraction 1/4 or 1/2. The child drags one slice (a quarter)
// or two (a half) into the monster's mouth; each eaten slice is counted aloud and fades while the
// monster chews. A child who waits is shown the drag by a hand, from a slice to the monster's mouth.
class FractionalPizzaQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "FractionalPizzaQuiz";
    static constexpr const char* SceneId = "RealWorldScene_180";
    static FractionalPizzaQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* slice) override;
    void onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The slices a fraction word asks for: 1 for "quarter", 2 for any other.
    static int slicesFor(const std::string& fraction);
    int eatenCount() const { return eatenCount_; }

private:
    bool layOutScene();
    Schema::AttributeSpriteSchema* createMonsterSchema();
    Schema::AttributeSpriteSchema* createShelfSchema();
    Schema::AttributeSpriteSchema* createPlateSchema();
    std::vector<Schema::AttributeSpriteSchema*> createSliceSchemas();
    std::vector<Schema::AttributeSpriteSchema*> createFractionSchemas();
    // `shareEaten`: the slice completes the share the fraction asks for.
    void eatSlice(cocos2d::Node* slice, bool shareEaten);
    void playMonsterChew(cocos2d::Node* slice, bool shareEaten);

    Schema::RealWorldSceneSchema* scene_ = nullptr;  // the scene store's
    QuizSet* currentSet_ = nullptr;
    cocos2d::Vec2 monsterAnchor_{0.5f, 0.58f};  // the middle of its mouth
    cocos2d::Vec2 mouth_;                       // the middle of its mouth, where the pieces stand
    std::vector<cocos2d::Node*> slicesLeft_;    // the slices not yet eaten
    cocos2d::Node* hintLayer_ = nullptr;        // over every piece: the hand showing the drag
    TapHint dragHint_;
    cocos2d::Vec2 tableCentre_;
    cocos2d::Size shelfSize_;
    cocos2d::Vec2 monsterCentre_;
    cocos2d::Rect fractionRect_;
    std::string monsterImage_;
    std::string darkHoleValue_;
    int eatenCount_ = 0;
};

}  // namespace Quiz
}  // namespace QvApp
