#pragma once

// What the tracing quizzes do with an accepted trace: repaint the character in brush dots of the
// chosen colour, and the star sparkles around it.

#include <string>

#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Controls {
class TraceableSprite;
}
namespace Quiz {
namespace Tracing {

// Picture of the repaint dots.
inline constexpr const char* RepaintBrushImage = "common/chrome/quiz/brush_2.png";
// Picture of the sparkle stars.
inline constexpr const char* SparkleStarImage = "common/chrome/stickerboard/star_filled.png";

// Brush scale of a character set: 0.7 for "hindi", 0.45 for "cursive_alphabets" and
// "cursive_alphabets_2", 0 for every other set (the brush keeps its own size).
float brushScaleForSet(const std::string& setId);

// Repaints the sprite's character: its brush becomes the repaint brush; its drawing canvas is
// replaced by an empty one (the size of the sprite, on `layer` at z 400, retained for the sprite);
// one dot of the brush per path point, tinted with the colour the trace was drawn in
// (TraceableSprite::traceColor), scaled by `brushScale` (natural size when <= 0), added to the
// sprite at z 500.
void repaintTrace(cocos2d::Node* layer, Controls::TraceableSprite* sprite, float brushScale);

// "effect_sparkle" and a short yellow-to-green burst of stars at `position` of `node`.
void showStarSparkle(cocos2d::Node* node, const cocos2d::Vec2& position);

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp
