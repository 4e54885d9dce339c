#pragma once
// The steps the arcade rows share, and the group's row files, gathered into its play-through table
// in ArcadeTable.cpp. An arcade activity is played as a child plays it: taps anywhere on a free spot
// of the window (under no button) when the moment comes, or taps on what shows ("mouse_3", an arm).
// Each row starts from the file-level state of a fresh process (arcadeRow's set-up) and a seed.
//
// A row file holds one activity's rows: `std::vector<QuizPlay> archeryRows()` in ArcheryRows.cpp,
// declared below and listed once in ArcadeTable.cpp.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../runners/RunnerPlay.h"
#include "PlayThrough.h"

namespace cocos2d {
class Sprite;
}

namespace curiola::games {

// The arcade's row (named by the activity class): seeded, starting from a fresh process's round
// state of every arcade file, in a 456 x 256 window (a long play's frames stay cheap).
QuizPlay arcadeRow(const std::string& nodeKey, Step solve, Step endState, uint32_t seed = 7);
// A further row of the same activity, under its own name (the class and what the row plays).
QuizPlay arcadeRow(const std::string& name, const std::string& nodeKey, Step solve, Step endState, uint32_t seed = 7);

// The number the points tile ("pLabel" in "pointsLabel") shows; -1 when there is none.
int pointsShown(GameSession& s);
// The count the life board ("lives") shows; -1 when there is none.
int livesShown(GameSession& s);
// Whether the end snow falls (a showing "endSnow" whose picture is `texture`, any when "").
bool endSnowFalls(GameSession& s, const std::string& texture = "");

// What a sprite draws: the opaque pixels (alpha at least half) of its picture, read from the
// picture's file (each file decoded once), placed where the sprite shows them on the screen. For
// sprites that are scaled or flipped, not turned.
class DrawnPicture {
public:
    explicit DrawnPicture(cocos2d::Node* node);
    // Whether the node is a sprite whose picture could be read.
    bool readable() const { return mask != nullptr; }
    // The screen box of its opaque pixels; empty when it draws nothing.
    cocos2d::Rect box() const;
    // The runs of opaque pixels along the screen's horizontal line at `y`, left to right, each as its
    // left and right edge on the screen; none where the line misses what it draws.
    std::vector<std::pair<float, float>> runsAt(float y) const;

    struct Mask {
        int width = 0, height = 0;
        std::vector<bool> opaque;  // rows from the top
        int left = 0, right = -1, top = 0, bottom = -1;  // the opaque pixels' columns and rows; right < 0: none
        bool at(int x, int y) const { return opaque[static_cast<size_t>(y) * width + x]; }
    };

private:
    cocos2d::Sprite* sprite = nullptr;
    const Mask* mask = nullptr;
    // A pixel's column and row of the picture as the sprite lays it out: x and y across its content
    // size, y up (flips applied).
    cocos2d::Vec2 toScreen(float column, float row) const;
};

// The activity has been left (by its back button or its own end): `shown`, a node of it, is gone
// and the link is another.
Step activityLeft(const std::string& nodeKey, const std::string& shown);
// The back button leaves the activity (then as activityLeft).
Step backLeaves(const std::string& nodeKey, const std::string& shown);

// ---- the row files (one line each in ArcadeTable.cpp)
std::vector<QuizPlay> archeryRows();     // ArcheryRows.cpp
std::vector<QuizPlay> circusRows();      // CircusRows.cpp
std::vector<QuizPlay> whackMouseRows();  // WhackMouseRows.cpp
std::vector<QuizPlay> octopusRows();     // OctopusRows.cpp

// The ring toss, the road crossing, the basketball and the kitten play (TossCrossShootKickRows.cpp).
std::vector<QuizPlay> tossCrossShootKickRows();

}  // namespace curiola::games
