#pragma once

// A caterpillar crawls along the bottom: a tail, five coloured body segments and a face. The
// segments carry five consecutive objects of an ordered catalogue set (numbers, letters), two of
// them hidden. The child taps each empty segment and its object fades in; when both are filled
// every segment in turn swells, says its object and wiggles, and the quiz ends.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

class SequenceCrawlQuiz : public AttributeBasedQuizLayer {
public:
    static SequenceCrawlQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    static constexpr int SegmentCount = 6;  // five body segments and the face's cell
    static constexpr int GapCount = 2;

private:
    void createLayout();
    void createCaterpillar(Schema::AttributeQuizSchema* quiz, const std::vector<Schema::RealWorldObjectSchema*>& sequence);

    cocos2d::Rect crawlRect;
    Controls::GridSchema* grid = nullptr;
    cocos2d::Size segmentSize;
    std::vector<int> gaps;
    std::vector<std::string> hiddenItems;  // the selectors of the objects of the gaps
    bool celebrating = false;
};

}  // namespace Quiz
}  // namespace QvApp
