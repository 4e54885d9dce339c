#pragma once
// Steps the puzzle tests share: opening a puzzle from the rows' seed, and what a child must touch
// lying clear of the navigation buttons.

#include <string>
#include <vector>

#include "GameSteps.h"

namespace cocos2d {
class Node;
}

namespace curiola::games {

// The quiz's link, with the program's generator seeded as the rows seed it (call it as the
// session is made, so the layout is the rows' own).
std::string seededQuizLink(const std::string& quiz);
// The quiz opened from that link and its opening settled (1 s); false when it never opened.
bool openedAndSettled(GameSession& s, const std::string& quiz);
// Every node lies clear of the home, next and hint buttons (a failure names it).
void expectClearOfTheButtons(GameSession& s, const std::vector<cocos2d::Node*>& nodes, const std::string& what);

}  // namespace curiola::games
