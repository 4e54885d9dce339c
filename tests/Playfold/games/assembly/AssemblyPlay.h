#pragma once
// The steps the assembly group's rows and touch tests share, and the group's rows (AssemblyRows.cpp),
// gathered into its play-through table in AssemblyTable.cpp.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayThrough.h"

namespace curiola::games {

// The node keys of the assembly activities.
inline constexpr const char* kLetters = "Playfold.AlphabetShadowActivityLayer";
inline constexpr const char* kCars = "Playfold.CarPartsAssemblingActivityLayer";
inline constexpr const char* kShips = "Playfold.ShipPartsAssemblingActivityLayer";

// The assembly rows: the letters, the vehicles, the ships (AssemblyRows.cpp), and the space
// activity's (SpaceRows.cpp).
std::vector<QuizPlay> assemblyRows();
std::vector<QuizPlay> spaceRows();

// ---- steps the assembly activities share

// Every node of the running scene whose selector starts with `prefix`, in tree order.
std::vector<cocos2d::Node*> nodesWithSelectorPrefix(GameSession& s, const std::string& prefix);
// Whether the point (scene points) lies inside the window.
bool onScreen(const cocos2d::Vec2& point);
// Drags each loose part on show onto its own shadow (part "peg_<id>" onto the node "<id>"), as
// they come, until none is left; fails when a part does not snap. Returns the parts placed.
int assembleEveryPart(GameSession& s);

// The space activity (SpaceRows.cpp): the window made phone-sized (the flight fills it with sky
// every frame; a 16:9 phone unless `window` says otherwise), the characters waited for and `pick`
// tapped (empty: the 7 s timeout picks), until the spaceship's parts are out.
void playOnAPhone(GameSession& s, const cocos2d::Size& window = cocos2d::Size(683, 384));
void chooseSpaceCharacter(GameSession& s, const std::string& pick, const cocos2d::Size& window = cocos2d::Size(683, 384));

}  // namespace curiola::games
