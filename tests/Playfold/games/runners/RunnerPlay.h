#pragma once
// The steps the runner rows and touch tests share, and the group's rows (RunnerRows.cpp), gathered
// into its play-through table in RunnersTable.cpp. A runner is played as a child plays it: a tap on
// a free spot of the window (under no button) when the next obstacle or bonus comes within reach.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayThrough.h"

namespace curiola::games {

inline constexpr const char* kGrassHopper = "Playfold.GrassHopperGameActivityLayer";
inline constexpr const char* kRunnerFox = "Playfold.RunnerFoxActivityLayer";
inline constexpr const char* kHurdleJump = "Playfold.HurdleJumpActivityLayer";
inline constexpr const char* kRushLanes = "Playfold.RushLanesActivityLayer";
inline constexpr const char* kNail = "Playfold.NailActivityLayer";
inline constexpr const char* kHelicopter = "Playfold.HelicopterGameActivityLayer";

// The runner rows (RunnerRows.cpp).
std::vector<QuizPlay> runnerRows();

// A point of the window under no control that takes touches (never the home or replay button).
cocos2d::Vec2 freeSpot(GameSession& s);
// A tap there: "a tap anywhere".
bool tapAnywhere(GameSession& s);

// What the digit board shows ("000012"); "" while it shows its text or is missing.
std::string boardShows(GameSession& s, const std::string& boardSelector);
// How many of the hearts "heartSet_1".. (or another format) show.
int heartsShowing(GameSession& s, int slots, const std::string& format = "heartSet_{0}");
// The stored high score under the key (0 when none).
int storedHighScore(const std::string& key);

// What comes at the runner: every showing node whose selector starts with one of the prefixes
// (with tag 789 when `armedOnly` names that prefix's kind as an obstacle).
struct Oncoming {
    std::vector<std::string> obstacles;  // selector prefixes of obstacles (armed: tag 789)
    std::vector<std::string> bonuses;    // selector prefixes or selectors of bonuses
};

// Whether the hand that shows what a tap does shows, whole, now.
bool handShows(GameSession& s);

// The runner's play for `seconds` of game time: a child shown the hand first taps as it asks
// (nothing comes at the runner before that first tap); then it taps when the next obstacle (and, with
// `catchBonuses`, the next bonus) is `lead` seconds from the runner along x (or y, `vertical`),
// judged from how fast it came since the last look; one tap per pass (all within `near` points
// count as tapped for). Time jumps in undrawn 0.1 s frames (the child waits) except in the last
// 0.12 s before a tap, which moves in drawn 1/60 s frames. `landed` says when the runner may jump
// again.
// Returns the taps made.
struct RunnerPlayRule {
    std::string runner = "runner";
    Oncoming oncoming;
    float lead = 0.6f;
    float bonusLead = -1;  // the lead for a bonus when it differs
    bool vertical = false;
    float near = 260.0f;
    bool catchBonuses = true;
    // The lane form (> 0): the runner moves across; only what comes down its own lane (within half
    // this width) is dodged, and a bonus is met by a tap when it comes down the other lane.
    float laneWidth = 0;
    bool seekObstacles = false;  // lanes: move into the lane of the next obstacle instead
    std::function<bool(GameSession&)> landed;
};
int playRunner(GameSession& s, const RunnerPlayRule& rule, float seconds, const std::function<bool()>& stop = {});
// How a child plays the runner of that node key: what comes at it, when to tap, when it has
// landed. The helicopter's form flies into the obstacles' lanes with `seekObstacles` (and then lets
// the bonuses go by).
RunnerPlayRule runnerRule(const std::string& nodeKey, bool seekObstacles = false);
// The nail's play for `seconds` (time moving in 0.1 s frames: the belt is slow): a tap anywhere
// strikes whenever an item whose selector starts with one of `wanted` (and is not struck yet, tag
// 789) lies under the hammer and, with `avoidBoxes`, no box does. Returns the strikes.
int strikeWhenUnder(GameSession& s, const std::vector<std::string>& wanted, bool avoidBoxes, float seconds,
                    const std::function<bool()>& stop = {});

// Whether the two nodes' drawn pictures overlap on the screen now: some point of the window where
// both draw a pixel of more than `minAlpha` (each sprite's picture read from the pack; a node that
// draws no picture file counts by its box).
bool drawnPicturesOverlap(cocos2d::Node* a, cocos2d::Node* b, int minAlpha = 16);
// How deep the two drawn pictures overlap now: the smaller side of the box round every point of
// the window where both draw a pixel of more than `minAlpha`; 0 where they do not meet. A sliver
// (a tail's tip over a bee's wing) is under a point or two deep.
float drawnOverlapDepth(cocos2d::Node* a, cocos2d::Node* b, int minAlpha = 127);

// The lowest window y where the node's drawn picture shows a pixel of more than `minAlpha`: where
// its feet stand; NaN when it draws nothing.
float drawnFoot(cocos2d::Node* node, int minAlpha = 127);

// A life goes only where the pictures touch. Each look counts the hearts; when one has gone since
// the last look, the runner's drawn picture must overlap one of the obstacles' (the showing nodes
// named in `obstacles`: a name ending in "_" takes every selector it starts) at that moment, or a
// fault is written down.
struct HitWatch {
    std::string runner;
    std::vector<std::string> obstacles;
    int slots;
    std::string heartFormat = "heartSet_{0}";
    int hits = 0;
    std::vector<std::string> faults;
    void look(GameSession& s, float t = -1);  // t: the seconds of play, for the fault's text

private:
    bool namesObstacle(const std::string& selector) const;
    int _hearts = -1;
};

// Lets time go by without a tap (the coarse step where nothing is near) until `done` or `seconds`.
bool waitWithoutTapping(GameSession& s, const RunnerPlayRule& rule, const std::function<bool()>& done, float seconds);

}  // namespace curiola::games
