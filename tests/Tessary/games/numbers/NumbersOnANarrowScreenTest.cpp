// The numbers quizzes of names, place value, counting throws, aquarium sums and the before-and-after
// train on a 4:3 screen, where every piece a child touches must still be in reach.

#include <ostream>
#include <string>
#include <vector>

#include "NumbersRows.h"
#include "OneHarnessPerProcess.h"
#include "2d/Node.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

// What a child must touch in each quiz: every node of these names that shows.
struct PiecesToReach {
    std::string quizName;
    std::vector<std::string> pieces;
};

void PrintTo(const PiecesToReach& row, std::ostream* os) { *os << row.quizName; }

class NumbersOnANarrowScreen : public ::testing::TestWithParam<PiecesToReach> {};

}  // namespace

// On a 4:3 screen (1024 x 768) the quiz area is a quarter narrower and the scenes are cut at both
// sides: every piece still shows whole enough to touch, clear of the home, next and hint buttons.
TEST_P(NumbersOnANarrowScreen, EveryPieceTheChildTouchesIsInReach) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const PiecesToReach& row = GetParam();
    // Seeded as the rows are: the number of balls to throw is drawn, and may be one.
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink(row.quizName), 1024, 768);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == row.quizName; }, 5.0f));
    s.wait(1.0f);
    s.screenshot(kNumbersFamily, row.quizName + "_4by3");
    int reached = 0;
    for (const std::string& name : row.pieces)
        for (cocos2d::Node* piece : s.findAll(name)) {
            if (GameSession::centreOf(piece).x < -1000) continue;  // a bead waiting off the screen for its turn
            ++reached;
            EXPECT_EQ(s.unreachable(piece, GameSession::centreOf(piece)), "") << name;
        }
    EXPECT_GE(reached, 1) << "no piece to touch shows";
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumbersOnANarrowScreen,
    ::testing::Values(PiecesToReach{"NumberNamesQuiz", {"butterfly", "numberCard"}},
                      PiecesToReach{"NumberNamesV2Quiz", {"numberCard"}},
                      PiecesToReach{"TensAndOnesQuiz", {"tens_bead_0", "ones_bead_0", "tensRod", "onesRod"}},
                      PiecesToReach{"NumberPlayQuiz", {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
                      PiecesToReach{"NumberPlayV2Quiz", {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
                      PiecesToReach{"AquariumNumberAddQuiz", {"leftFish", "rightFish"}},
                      PiecesToReach{"BeforeAfterNumberQuiz", {"numberTile", "questionMark"}}),
    [](const ::testing::TestParamInfo<PiecesToReach>& info) { return info.param.quizName; });

}  // namespace curiola::games
