#pragma once
// How a child plays the hunt puzzles: finding the misfits or the asked objects in a scene by
// tapping them, putting the missing objects back on their silhouettes, and finishing a pattern.

#include <vector>

#include "GameSteps.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace curiola::games {

// The hole a piece belongs in by its "pegholehash" (a silhouette or the pattern's gap), among
// the holes a child can see; null when none shows.
cocos2d::Node* holeFor(GameSession& s, cocos2d::Node* piece);

void solveOddItems(GameSession& s);
void solveHiddenItems(GameSession& s);
void solveMissingObjects(GameSession& s);
void solveWhatComesNext(GameSession& s);

}  // namespace curiola::games

namespace QvApp::Quiz {
class TrickyMaze;
}

namespace curiola::games {

void solveTrickyMaze(GameSession& s);
void solveMemoryGame(GameSession& s);
void solveSpotDifferences(GameSession& s);

// The centre of a maze cell on the screen.
cocos2d::Vec2 mazeCellCentre(const QvApp::Quiz::TrickyMaze& maze, int cell);
// The cells a child visits going depth first from the start to the exit, backing up out of dead
// ends (the start and the exit included).
std::vector<int> depthFirstWalk(const QvApp::Quiz::TrickyMaze& maze);
// The figure held and moved cell by cell along the walk (a few finger steps per cell), not lifted.
bool walkTheFigure(GameSession& s, const QvApp::Quiz::TrickyMaze& maze, const std::vector<int>& walk);

}  // namespace curiola::games
