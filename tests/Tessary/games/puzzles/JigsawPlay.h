#pragma once
// How a child plays the jigsaw puzzle: each piece taken from the tray and dragged onto the place on
// the board that shows the same part of the picture.

#include <vector>

#include "GameSteps.h"

namespace cocos2d {
class Node;
}

namespace curiola::games {

// The place a piece belongs on (the one sharing its "pegholehash"); null when none shows.
cocos2d::Node* placeOf(GameSession& s, cocos2d::Node* piece);
// Every piece still in the tray dragged onto its place, waiting for each to settle.
void solveJigsawPuzzle(GameSession& s);

}  // namespace curiola::games
