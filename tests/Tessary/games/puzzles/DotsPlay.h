#pragma once
// How a child plays the dot pictures: read each dot's label and draw one stroke from dot to dot in
// the labels' order, as a finger draws (no step longer than a finger's width in one frame).

#include <vector>

#include "GameSteps.h"

namespace cocos2d {
class Node;
}

namespace curiola::games {

// The waiting dots of the quiz being played (the quiz layer's children tagged 55), in the order
// their labels give ("1", "2" ... or "A", "B" ...); a dot without a readable label fails the test.
std::vector<cocos2d::Node*> dotsInLabelOrder(GameSession& s);

// The finger's points from the first dot's centre through every dot's centre in turn, with points
// between two dots so that no step is longer than `step` (a finger's width at most).
std::vector<cocos2d::Vec2> strokeThrough(const std::vector<cocos2d::Node*>& dots, float step);

// Checks every dot can be touched, then draws through them all in one stroke. False when a dot
// cannot be reached or the stroke could not be drawn.
bool connectAllDots(GameSession& s);

}  // namespace curiola::games
