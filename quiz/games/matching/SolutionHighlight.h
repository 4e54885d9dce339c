#pragma once

// The right answer of the picture-choice quizzes (smallest or largest, same or different): a
// translucent blue dot stays on the tapped picture, the sparkle plays, then the attribute-based
// layer's own bookkeeping (done, one correct attempt, idle clock reset, no longer clickable).

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Quiz {

class AttributeBasedQuizLayer;

namespace Matching {

void highlightSolutionSprite(AttributeBasedQuizLayer* layer, cocos2d::Node* sprite);

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp
