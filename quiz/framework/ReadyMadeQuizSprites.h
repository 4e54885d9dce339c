#pragma once

// Two ready-made quiz sprites for the quizzes: a plain coloured rectangle, and a grey copy of a
// composed real-world scene for the child to scratch. No state.

#include <cstdint>
#include <string>

namespace QvApp {
namespace Quiz {

class AttributeQuizBaseSprite;

// A `width` x `height` rectangle (note: height comes first) in the colour of six hex digits (what
// Utilities::parseHexColor makes of any other text) at `opacity`. Autoreleased.
AttributeQuizBaseSprite* createColoredRectSprite(float height, float width, const std::string& color,
                                                 uint8_t opacity);

// The scene's background with every object of the scene on it, each object turned grey with its own
// scratch layer, placed at its position with its z order; the background sprite is scratchable and
// tinted black at opacity 245. Null for an unknown scene id (the scene store logs it). Autoreleased.
AttributeQuizBaseSprite* createGreyScaleSceneSprite(const std::string& sceneId);

}  // namespace Quiz
}  // namespace QvApp
