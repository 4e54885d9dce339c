#pragma once
// What a child must touch in a puzzle lies clear of the navigation buttons.

#include <string>
#include <vector>

#include "GameSteps.h"

namespace cocos2d {
class Node;
}

namespace curiola::games {

// Every node lies clear of the home, next and hint buttons (a failure names it).
void expectClearOfTheButtons(GameSession& s, const std::vector<cocos2d::Node*>& nodes, const std::string& what);

}  // namespace curiola::games
