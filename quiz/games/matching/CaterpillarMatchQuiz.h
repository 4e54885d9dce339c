#pragma once

// A caterpillar of four body segments, each tinted with the colour of one catalogue object, and a
// face; above it a strip of the same four objects in random order. The child drags each object onto
// the segment of its colour (the layer's dark holes judge the drop). When all four are filled the
// segments in turn swell, sound and wiggle, and the quiz ends.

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

class CaterpillarMatchQuiz : public AttributeBasedQuizLayer {
public:
    static CaterpillarMatchQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // The body segment tinted with a colour code (six hex digits).
    static std::string colouredBodyUri(const std::string& colourCode);

    static constexpr int SegmentCount = 5;  // four body segments and the face's cell

private:
    void createLayout(size_t objectCount);
    void addOptionPieces(Schema::AttributeQuizSchema* quiz, const std::vector<Schema::RealWorldObjectSchema*>& pattern);
    void addBodySegments(Schema::AttributeQuizSchema* quiz, const std::vector<Schema::RealWorldObjectSchema*>& unit);

    const QuizSet* currentSet = nullptr;
    int optionCount = 4;
    cocos2d::Rect optionsRect;
    cocos2d::Rect caterpillarRect;
    Controls::GridSchema* optionsGrid = nullptr;
    Controls::GridSchema* caterpillarGrid = nullptr;
    cocos2d::Size segmentSize;
    bool celebrating = false;
};

}  // namespace Quiz
}  // namespace QvApp
