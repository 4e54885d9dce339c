#pragma once

// Find the odd items: a composed scene with four things placed into it that do not belong there
// (taken from the set's list of misfits). A tapped misfit sparkles, gets a dot and is done; a tap on
// anything else of the scene is a wrong attempt. The fourth misfit found ends the quiz. The quiz
// reads its own quiz file, "FindOddItems", and always fills the whole screen.

#include <memory>
#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldSceneObjectSchema;
}
namespace Quiz {

struct QuizData;

class OddItemsQuizLayer : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "OddItemsQuizLayer";
    static constexpr const char* QuizFileName = "FindOddItems";
    static constexpr const char* MisfitSelector = "oddItem";
    static constexpr int MisfitCount = 4;

    static OddItemsQuizLayer* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // A placed object of the scene: its picture at `position` and its own depth; it takes taps (a
    // wrong one) but neither zooms nor rises.
    static Schema::AttributeSpriteSchema* createSceneItemSchema(const Schema::RealWorldSceneObjectSchema& object,
                                                                const cocos2d::Vec2& position);
    // A misfit: a scene item that is an answer, zooms and rises when touched.
    static Schema::AttributeSpriteSchema* createOddItemSchema(const Schema::RealWorldSceneObjectSchema& entry,
                                                              const cocos2d::Vec2& position);

private:
    // Where a misfit goes on this window: its scene place, moved in as far as it must to show whole
    // and clear of the buttons of the bottom corners.
    static cocos2d::Vec2 withinReach(const Schema::RealWorldSceneObjectSchema& entry, cocos2d::Vec2 position);

    std::shared_ptr<QuizData> playData;
};

}  // namespace Quiz
}  // namespace QvApp
