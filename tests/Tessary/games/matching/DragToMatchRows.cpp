// The drag-the-number-to-the-count quiz played through the whole program: every number of the strip
// dragged onto the cell that holds that many pictures, and a number dropped on another cell.

#include "MatchingRows.h"
#include "2d/Node.h"
#include "PlayThrough.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::AttributeBasedQuizLayer;

// Pairs number pieces with cells by comparing the text both carry under one schema attribute, so
// the steps never name a particular number. Two scenarios drive the same session type: one drags
// each piece to its equal, the other drags one piece to an unequal cell. The first leaves as a
// QuizPlay row for a caller to collect, while the second is registered here as a wrong-answer
// test.
const char* const kFamily = "matching";
constexpr int kLeastStars = 1;
// The filled rectangle of a drawn cell.
constexpr int kCellRectangleTag = 9898989;

// A node without a record and one without the attribute both read as an empty string, which
// cellFor compares like any other value.
std::string darkHoleOf(cocos2d::Node* node) {
    auto* record = AttributeBasedQuizLayer::getSchema(node);
    if (!record) return "";
    auto it = record->attributes.find("darkholehash");
    return it == record->attributes.end() ? "" : it->second;
}

// The cell holding as many pictures as the number says (itsOwn), or another cell.
cocos2d::Node* cellFor(GameSession& s, cocos2d::Node* number, bool itsOwn) {
    // Comparing the equality with itsOwn serves both searches: true stops at the first equal cell,
    // false at the first that differs.
    for (cocos2d::Node* cell : s.findAll("countCell"))
        if ((darkHoleOf(cell) == darkHoleOf(number)) == itsOwn) return cell;
    return nullptr;
}

// A failed ASSERT returns from this function at once, which is why it must be void; a failed
// EXPECT lets the remaining drags run.
void dragEveryNumberToItsCount(GameSession& s) {
    ASSERT_NE(s.waitForNode("numberPiece"), nullptr);
    ASSERT_EQ(s.findAll("countedPicture").size(), 2u + 3u + 4u + 5u) << "two to five pictures, one count per cell";
    s.screenshot(kFamily, "DragToMatchQuiz_board");
    cocos2d::Node* hint = s.find("hintButton");
    ASSERT_NE(hint, nullptr);
    const cocos2d::Rect hintBox = screenBox(hint);
    for (cocos2d::Node* picture : s.findAll("countedPicture"))
        EXPECT_FALSE(screenBox(picture).intersectsRect(hintBox)) << "a counted picture lies under the hint button";
    for (cocos2d::Node* number : s.findAll("numberPiece")) {
        cocos2d::Node* cell = cellFor(s, number, true);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(s.dragNode(number, GameSession::centreOf(cell)));
        s.skipWaiting(0.6f);
        cocos2d::Node* rectangle = QvApp::Common::DomUtils::getChildByTagRecursive(cell, kCellRectangleTag);
        ASSERT_NE(rectangle, nullptr);
        // 127 of 255 is about half opaque.
        EXPECT_EQ(rectangle->getOpacity(), 127) << "a matched cell lights up";
    }
}

void dropANumberOnAnotherCount(GameSession& s) {
    ASSERT_NE(s.waitForNode("numberPiece"), nullptr);
    cocos2d::Node* number = s.find("numberPiece");
    // Copied by value before the drag, since the node's own position changes as it moves.
    const cocos2d::Vec2 home = number->getPosition();
    ASSERT_TRUE(s.dragNode(number, GameSession::centreOf(cellFor(s, number, false))));
    s.wait(1.0f);
    EXPECT_NEAR(number->getPosition().distance(home), 0.0f, 1.0f) << "back in the strip";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

}  // namespace

std::vector<QuizPlay> matching::dragToMatchRows() {
    return {QuizPlay("DragToMatchQuiz", kFamily, dragEveryNumberToItsCount, kLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(MatchingCount, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("DragToMatchQuiz", kFamily, dropANumberOnAnotherCount, "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
