#pragma once
// How a child plays the jigsaw puzzle: each piece taken from the tray and dragged onto the place on
// the board that shows the same part of the picture.

#include <ostream>
#include <string>
#include <vector>

#include "GameSteps.h"

namespace cocos2d {
class Node;
}

namespace curiola::games {

// A drop table's row: the piece released `offset` place widths right of its place's centre.
struct JigsawDrop {
    std::string name;
    float offset;
    bool snaps;  // into its place, or back home
};
inline void PrintTo(const JigsawDrop& row, std::ostream* os) { *os << row.name; }

// The place a piece belongs on (the one of `placeSelector` sharing its "pegholehash"); null when
// none shows.
cocos2d::Node* placeOf(GameSession& s, cocos2d::Node* piece, const std::string& placeSelector = "jigsawPlace");
// Every piece still in the tray dragged onto its place, waiting for each to settle.
void solveJigsawPuzzle(GameSession& s);
// The jumble: every piece on the strip dragged into the box onto its place, waiting for each to
// settle; then the finished picture zooms in its box.
void solveJigsawJumble(GameSession& s);
// The same, after checking that the play deals the set `setId` (the row's seed picks it).
void solveJigsawJumbleSet(GameSession& s, const std::string& setId);
// Drags the piece onto the point as a finger does (no step longer than three quarters of a finger).
bool dragPieceTo(GameSession& s, cocos2d::Node* piece, const cocos2d::Vec2& to);

}  // namespace curiola::games
