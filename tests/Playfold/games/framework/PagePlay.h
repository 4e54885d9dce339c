#pragma once
// The activity page's group: the page's three activities (car selection, car race, piano) opened
// by the page link, and the two free-play activities (ice-cream truck, queen) opened by their node
// keys. Rows in PageRows.cpp and CreativeRows.cpp, gathered in PageTable.cpp.

#include <string>
#include <vector>

#include "PlayThrough.h"

namespace curiola::games {

inline constexpr const char* kIceCreamTruck = "Playfold.IceCreamTruckActivityLayer";
inline constexpr const char* kQueenMakeup = "Playfold.QueenMakeupActivityLayer";

// The ice-cream truck and queen rows (CreativeRows.cpp).
std::vector<QuizPlay> creativeRows();
// The page's rows (PageRows.cpp).
std::vector<QuizPlay> pageRows();

// A row opening the activity page on `name` (with "&params={key=value}" when given), named `rowName`.
QuizPlay pagePlay(const std::string& rowName, const std::string& name, const std::string& paramKey, const std::string& paramValue,
                  Step solve, Step endState, uint32_t seed = 7);

// Whether the node of that selector is in the scene and shows.
bool showing(GameSession& s, const std::string& selector);

}  // namespace curiola::games
