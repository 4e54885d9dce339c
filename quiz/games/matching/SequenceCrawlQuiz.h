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
    // How far apart (in RGB steps) a segment's colour keeps from its object's own colour.
    static constexpr float LeastColourDistance = 150.0f;

    // The segments' colours, one per object colour (a hex code, "" when the object's colour is not
    // known), taken in the order of `colours`: each segment takes the first colour not yet taken
    // that keeps LeastColourDistance from its object's colour, else the untaken one farthest from
    // it. A digit drawn in blue never lies on a blue segment. Fewer colours than objects: the
    // list is used again.
    static std::vector<std::string> segmentColours(const std::vector<std::string>& objectColours,
                                                   const std::vector<std::string>& colours);
    static float colourDistance(const std::string& a, const std::string& b);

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
