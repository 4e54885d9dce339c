#pragma once

// The picture of one catalogue object cut into two horizontal slices. The slices lie shuffled in a
// column on the left; on the right a faint copy of the whole picture shows where they go, over two
// invisible holes. The child drags each slice onto its hole (the layer's peg holes); when both are in
// place the picture fades in fully, pulses and its name is spoken, and the quiz ends.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class JigsawV2Quiz : public AttributeBasedQuizLayer {
public:
    static JigsawV2Quiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    static constexpr int Rows = 2;
    static constexpr int Columns = 1;

private:
    void createLayout();
    void addSliceSchemas(Schema::AttributeQuizSchema* quiz, Controls::GridSchema* grid, bool asPieces);
    void celebrate(cocos2d::Node* background);
    void showAlphabetObject(const cocos2d::Vec2& position);

    const QuizSet* currentSet = nullptr;
    Schema::RealWorldObjectSchema* object = nullptr;
    float pieceScale = 1.0f;
    cocos2d::Rect solutionRect;
    cocos2d::Rect piecesRect;
    Controls::GridSchema* solutionGrid = nullptr;
    Controls::GridSchema* piecesGrid = nullptr;
    std::vector<cocos2d::Node*> placedPieces;
    bool celebrating = false;
};

}  // namespace Quiz
}  // namespace QvApp
