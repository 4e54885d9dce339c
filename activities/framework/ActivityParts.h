#pragma once
// Small pieces more than one activity group uses: the time a move takes at a speed, whether an
// action still runs, the blink of a hit, and the shuffle on the program's one seeded generator (so
// a seeded run lays out the same).

#include <algorithm>
#include <vector>

#include "math/Vec2.h"
#include "utils/Utilities.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Playfold {

// The time a move over the distance takes at the speed (0 for a speed of 0 or less).
float travelTime(const cocos2d::Vec2& from, const cocos2d::Vec2& to, float speed);

// Whether the action of that tag still runs on the node.
bool runsAction(cocos2d::Node* node, int tag);

// A hit blinks: out and in over 0.2 s each, twice.
void blinkTwice(cocos2d::Node* node);

// Shuffles with the program's one seeded generator.
template <class T>
void seededShuffle(std::vector<T>& items) {
    std::shuffle(items.begin(), items.end(), Common::Utilities::getRandomGenerator());
}

}  // namespace Playfold
}  // namespace QvApp
