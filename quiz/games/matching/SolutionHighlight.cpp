/*
 * Marks a right answer with a dot and a sparkle before the layer's base click handling runs; a
 * null layer or sprite makes it do nothing.
 */
#include "games/matching/SolutionHighlight.h"

#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizLayerRoutines.h"

namespace QvApp {
namespace Quiz {
namespace Matching {

void highlightSolutionSprite(AttributeBasedQuizLayer* layer, cocos2d::Node* sprite) {
    if (!layer || !sprite) return;
    AttributeBasedQuizLayer::addHighlightDot(sprite);
    layer->showSparkle(sprite);
    callBaseOnSolutionSpriteClicked(layer, sprite);
}

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp
