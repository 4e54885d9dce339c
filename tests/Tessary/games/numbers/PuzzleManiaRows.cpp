// The counting jigsaw played through the whole program (PuzzleManiaQuiz), once per shipped set:
// the row counts the objects on the right half, drags the left piece that shows that number into
// the grey hole and hears the number. The other piece dropped on the hole is the wrong answer and
// goes back to its place.

#include <string>
#include <vector>

#include "LinePictures.h"
#include "NumbersRows.h"
#include "games/numbers/PuzzleManiaQuiz.h"

namespace curiola::games {

namespace {

const char* const kPuzzleSets[] = {"fruits", "fruits_berries_out", "fruits_few"};

// The piece whose number is (or is not) the count of objects shown.
cocos2d::Node* pieceShowing(GameSession& s, int count, bool same) {
    for (auto* piece : s.findAll("optionPiece"))
        if ((lineNumberShownBy(piece) == count) == same) return piece;
    return nullptr;
}

Step fitTheCountedPiece(int set) {
    return [set](GameSession& s) {
        auto* quiz = dynamic_cast<QvApp::Quiz::PuzzleManiaQuiz*>(s.currentQuiz());
        ASSERT_NE(quiz, nullptr);
        EXPECT_EQ(quiz->getCurrentSetId(), kPuzzleSets[set]) << "the link's set plays";
        const int count = static_cast<int>(s.findAll("countedObject").size());
        ASSERT_GE(count, 1);
        ASSERT_EQ(s.findAll("optionPiece").size(), 2u);
        cocos2d::Node* piece = pieceShowing(s, count, true);
        ASSERT_NE(piece, nullptr) << "a piece shows the count " << count;
        ASSERT_NE(pieceShowing(s, count, false), nullptr) << "the other piece shows another number";
        cocos2d::Node* hole = s.find("hole");
        ASSERT_NE(hole, nullptr);
        s.clearSounds();
        ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(hole)));
        s.wait(0.5f);
        EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(count))) << "the count is said";
        EXPECT_LT(GameSession::centreOf(piece).distance(GameSession::centreOf(hole)), 3.0f)
            << "the piece fills the hole";
        EXPECT_EQ(piece->getRotation(), 0.0f) << "a placed piece stands upright";
        s.screenshot(kNumbersFamily, std::string("PuzzleManiaQuiz_") + kPuzzleSets[set]);
    };
}

void dropTheOtherPiece(GameSession& s) {
    const int count = static_cast<int>(s.findAll("countedObject").size());
    cocos2d::Node* other = pieceShowing(s, count, false);
    ASSERT_NE(other, nullptr);
    const cocos2d::Vec2 home = GameSession::centreOf(other);
    ASSERT_TRUE(s.dragNode(other, GameSession::centreOf(s.find("hole"))));
    s.wait(0.6f);
    EXPECT_LT(GameSession::centreOf(other).distance(home), 3.0f) << "the other piece goes back";
}

}  // namespace

std::vector<QuizPlay> puzzleManiaRows() {
    std::vector<QuizPlay> rows;
    for (int set = 0; set < 3; ++set)
        rows.push_back(linkedSetRow("PuzzleManiaQuiz", set, kPuzzleSets[set], fitTheCountedPiece(set)));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(NumbersPuzzleMania, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("PuzzleManiaQuiz", kNumbersFamily, dropTheOtherPiece,
                                                           "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
