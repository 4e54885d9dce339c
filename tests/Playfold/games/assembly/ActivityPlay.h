#pragma once
// The play-through rows of the activity groups: how a child plays one activity from its node key
// (opened by its link, nodeLink) to the end state the row checks.
//
//   INSTANTIATE_TEST_SUITE_P(Assembly, ActivityPlayThrough,
//       ::testing::Values(ActivityPlay("Playfold.CarPartsAssemblingActivityLayer", "assembly", solve, ended)),
//       activityRowName);
//
// Rows are named by the activity class, so `ctest -R CarPartsAssemblingActivityLayer` runs its row.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameSteps.h"

namespace curiola::games {

using ActivityStep = std::function<void(GameSession&)>;

struct ActivityPlay {
    ActivityPlay(std::string key, std::string folder, ActivityStep solveIt, ActivityStep endIt)
        : nodeKey(std::move(key)), group(std::move(folder)), solve(std::move(solveIt)), endState(std::move(endIt)) {}

    std::string nodeKey;   // "Playfold." + the activity class; nodeLink(nodeKey) opens it
    std::string group;     // screenshots land in build/screenshots/<group>/<row name>.png
    ActivityStep solve;    // plays the activity's content through by touch
    ActivityStep endState; // checks what the finished play leaves (next set, sounds, pictures)
    uint32_t seed = 7;     // the app's generator is seeded with it before the program starts
    float settle = 1.0f;   // seconds from the first frame to the first touch
};

inline std::string activityRowName(const ::testing::TestParamInfo<ActivityPlay>& info) {
    const std::string& key = info.param.nodeKey;
    const auto dot = key.find('.');
    return dot == std::string::npos ? key : key.substr(dot + 1);
}

inline void PrintTo(const ActivityPlay& row, std::ostream* os) { *os << row.nodeKey; }

// Every activity row of every group, for the completeness test (each group's file adds its own).
std::vector<std::string>& activityRowKeys();
struct ActivityRowsOf {
    explicit ActivityRowsOf(const std::vector<ActivityPlay>& rows) {
        for (const auto& r : rows) activityRowKeys().push_back(r.nodeKey);
    }
};

class ActivityPlayThrough : public ::testing::TestWithParam<ActivityPlay> {};

// ---- steps the assembly activities share

// Every node of the running scene whose selector starts with `prefix`, in tree order.
std::vector<cocos2d::Node*> nodesWithSelectorPrefix(GameSession& s, const std::string& prefix);
// Whether the point (scene points) lies inside the window.
bool onScreen(const cocos2d::Vec2& point);
// Drags each loose part on show onto its own shadow (part "peg_<id>" onto the node "<id>"), as
// they come, until none is left; fails when a part does not snap. Returns the parts placed.
int assembleEveryPart(GameSession& s);

}  // namespace curiola::games
