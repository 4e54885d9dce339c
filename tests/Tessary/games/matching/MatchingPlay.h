#pragma once
// Steps the matching rows share: a picture dragged onto the hole of the same "pegholehash" (its
// shadow, its peg hole), or onto another hole as the wrong answer.

#include <string>
#include <vector>

#include "GameSteps.h"

namespace curiola::games::matching {

// The "pegholehash" a sprite's record carries ("" when none).
std::string pegOf(cocos2d::Node* node);
// The nodes of the selector (every node of the quiz for "") whose records are holes, or draggable
// pieces.
std::vector<cocos2d::Node*> holesOf(GameSession& s, const std::string& selector);
std::vector<cocos2d::Node*> piecesOf(GameSession& s, const std::string& selector);
// The hole of `holeSelector` that takes the piece (the same "pegholehash"), or one that does not.
cocos2d::Node* holeFor(GameSession& s, cocos2d::Node* piece, const std::string& holeSelector, bool itsOwn = true);
// Drags every piece of `pieces` onto its own hole of `holes`, `between` seconds of waiting apart.
void dragEveryPieceOntoItsHole(GameSession& s, const std::string& pieces, const std::string& holes, float between);

}  // namespace curiola::games::matching
