#pragma once

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Quiz {

// The child rebuilds a toy (a composed scene, the set's "objectSrc") by dragging each piece onto its
// place: every piece stands at once in a column at the left, cut out of the texture "customKey1"
// and tinted; the places are black silhouettes laid out as in the scene in a panel at the right.
// Like pieces fit either like place. Each placed piece counts one correct attempt; a piece let go
// where it was picked up counts nothing.
class BuildTheToysQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "BuildTheToysQuiz";

    static BuildTheToysQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    // What both build-the-toys quizzes do with a piece that has reached its place: it counts once and
    // is done; after the last one touches stop and the quiz completes.
    static void finishPlacedPiece(AttributeBasedQuizLayer* layer, cocos2d::Node* piece);

private:
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    cocos2d::Rect leftPanel;
    cocos2d::Rect rightPanel;
    Controls::GridSchema* piecePlaces = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
