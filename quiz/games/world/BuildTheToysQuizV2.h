#pragma once

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Quiz {

// The toy's first part stands as a picture where the scene puts it and the places of the others
// show faintly; those pieces come one at a time, at their size on the toy, into a small dark box at
// the right edge, and the child drags each onto its place. Each placed piece counts one correct
// attempt.
class BuildTheToysQuizV2 : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "BuildTheToysQuizV2";
    static constexpr const char* PieceSelector = "pegSprite";
    static constexpr const char* PlacedSelector = "pegSpriteProcessed";

    static BuildTheToysQuizV2* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

private:
    void presentNextPeg();

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    cocos2d::Rect pieceBox;
    Controls::GridSchema* boxGrid = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
