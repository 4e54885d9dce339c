#pragma once
// The dealing table: every quiz and activity that shuffles or deals its board, dealt from many seeds
// and each deal looked at before the child touches it. A deal must be one a child can finish: not
// already solved, with a right answer on the board, and every piece with a free place it can reach.
// Only the deal is looked at, never played, so dozens of deals stay cheap: one program, the game
// opened from its link (or node key) once per seed, home in between.
//
// Quiz rows are in DealingTableTest.cpp, activity rows in tests/Playfold/games/framework/
// DealingRows.cpp. `ctest -R Dealing.*<Name>` runs one game's deals.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameSteps.h"

namespace cocos2d {
class Node;
}

namespace curiola::games {

// What is wrong with the deal on show ("" when a child can finish it).
using DealCheck = std::function<std::string(GameSession&)>;

struct DealRow {
    std::string name;      // the quiz name (its link opens it), or the activity class
    std::string link;      // "" for a quiz: quizLink(name)
    std::string ready;     // an activity: the selector of a node that shows the deal is on the board
    DealCheck check;
    int deals = 40;        // seeds 1..deals
    float settle = 0.6f;   // seconds from the deal to the look at it: the pieces have come in
};

inline void PrintTo(const DealRow& row, std::ostream* os) { *os << row.name; }
inline std::string dealRowName(const ::testing::TestParamInfo<DealRow>& info) { return info.param.name; }

class DealingTable : public ::testing::TestWithParam<DealRow> {};

// ---- checks the dealing games share

// Whether the node shows and its centre lies inside the window.
bool showsInTheWindow(cocos2d::Node* node);

// An attribute-based quiz: at least one answer is pending, and one of them shows inside the window.
std::string answersOnTheBoard(GameSession& s);
// An attribute-based quiz: every piece on show that must be dropped into holes has a hole to go to,
// inside the window; peg holes take one piece each, so every peg piece gets a hole no other piece
// needs (a piece with no free hole could never be placed and the quiz would never end). With
// `startsApart`, no peg piece is dealt already over one of its holes.
std::string piecesHavePlaces(GameSession& s, bool startsApart);
// Both of the above, pieces dealt apart from their places.
std::string dealCanBeFinished(GameSession& s);

// A rule every row of the table keeps, whatever its own check:
// in an attribute-based quiz, three or more pieces, each for one place on show, are never dealt in
// a row (or a column) in the order of their places, also in a row: the answer would show before a
// piece is moved. The fault it finds, "" when none.
std::string answerDealtInOrder(GameSession& s);

}  // namespace curiola::games
