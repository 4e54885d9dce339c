// The grid matching quizzes played through the whole program: the letter dragged onto the picture
// that starts with it, four options one after another, and a letter dropped on a wrong picture.

#include "MatchingPlay.h"
#include "MatchingRows.h"
#include "2d/Node.h"
#include "PlayThrough.h"
#include "framework/QuizBaseLayer.h"

namespace curiola::games {

namespace {

using namespace matching;

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;

void dragTheLetterOntoItsPicture(GameSession& s) {
    ASSERT_NE(s.waitForNode("gridPiece"), nullptr);
    s.screenshot(kFamily, "MatchItemsGridQuiz_board");
    ASSERT_EQ(holesOf(s, "").size(), 4u) << "a 2 x 2 board";
    dragEveryPieceOntoItsHole(s, "gridPiece", "", 0.5f);
}

// The options come one at a time: only the one in the option square can be dragged.
void dragEveryOptionOntoItsPicture(GameSession& s) {
    ASSERT_NE(s.waitForNode("options"), nullptr);
    EXPECT_EQ(holesOf(s, "boardPicture").size(), 9u) << "a 3 x 3 board";
    EXPECT_EQ(s.findAll("options").size(), 4u) << "four options";
    auto reachableOptions = [&s] {
        std::vector<cocos2d::Node*> out;
        for (cocos2d::Node* n : s.findAll("options"))
            if (s.unreachable(n, GameSession::centreOf(n), GameSession::Touch::Drag).empty()) out.push_back(n);
        return out;
    };
    for (int placed = 0; placed < 4; ++placed) {
        // 1 s after a placed option the next one slides in from off the screen.
        ASSERT_TRUE(s.skipWaitingUntil([&] { return !reachableOptions().empty(); }, 3.0f)) << "option " << placed << " came in";
        s.skipWaiting(0.6f);  // it stops in the option square
        const auto options = reachableOptions();
        ASSERT_EQ(options.size(), 1u) << "one option at a time";
        cocos2d::Node* option = options.front();
        if (placed == 1) s.screenshot(kFamily, "MatchItemsGridV2Quiz_board");
        cocos2d::Node* hole = holeFor(s, option, "boardPicture");
        ASSERT_NE(hole, nullptr);
        ASSERT_TRUE(s.dragNode(option, GameSession::centreOf(hole)));
        s.skipWaiting(0.5f);  // it lands on its picture
    }
    EXPECT_EQ(s.findAll("option_done").size(), 4u);
}

void dropTheLetterOnAnotherPicture(GameSession& s) {
    ASSERT_NE(s.waitForNode("gridPiece"), nullptr);
    cocos2d::Node* piece = s.find("gridPiece");
    cocos2d::Node* wrong = holeFor(s, piece, "", false);
    ASSERT_NE(wrong, nullptr);
    const cocos2d::Vec2 home = piece->getPosition();
    ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(wrong)));
    s.wait(0.6f);
    EXPECT_NEAR(piece->getPosition().distance(home), 0.0f, 1.0f) << "back in the left square";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1) << "one wrong attempt";
}

// An option on a picture it does not pair with counts one wrong attempt (not two) and goes back.
void dropAnOptionOnAnotherPicture(GameSession& s) {
    ASSERT_TRUE(s.skipWaitingUntil([&s] { return s.find("options") != nullptr; }, 2.0f));
    s.skipWaiting(1.0f);  // the first option slides in
    cocos2d::Node* option = nullptr;
    for (cocos2d::Node* n : s.findAll("options"))
        if (s.unreachable(n, GameSession::centreOf(n), GameSession::Touch::Drag).empty()) option = n;
    ASSERT_NE(option, nullptr);
    cocos2d::Node* wrong = holeFor(s, option, "boardPicture", false);
    ASSERT_NE(wrong, nullptr);
    const cocos2d::Rect before = screenBox(option);
    ASSERT_TRUE(s.dragNode(option, GameSession::centreOf(wrong)));
    s.wait(0.6f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1) << "one wrong attempt for one wrong drop";
    // It goes back to the option square as it was: same place, same size.
    const cocos2d::Rect after = screenBox(option);
    EXPECT_NEAR(after.getMidX(), before.getMidX(), 1.0f) << "back in the option square";
    EXPECT_NEAR(after.getMidY(), before.getMidY(), 1.0f) << "back in the option square";
    EXPECT_NEAR(after.size.width, before.size.width, 1.0f) << "the option comes back at another size";
    EXPECT_NEAR(after.size.height, before.size.height, 1.0f) << "the option comes back at another size";
}

}  // namespace

std::vector<QuizPlay> matching::matchItemsGridRows() {
    return {QuizPlay("MatchItemsGridQuiz", kFamily, dragTheLetterOntoItsPicture, kLeastStars),
            QuizPlay("MatchItemsGridV2Quiz", kFamily, dragEveryOptionOntoItsPicture, kLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(MatchingGrid, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("MatchItemsGridQuiz", kFamily, dropTheLetterOnAnotherPicture,
                                                           "negative_ding_3"),
                                           [] {
                                               QuizWrongAnswer row("MatchItemsGridV2Quiz", kFamily, dropAnOptionOnAnotherPicture,
                                                                   "negative_ding_3");
                                               row.name = "MatchItemsGridV2Quiz_oneWrongAttempt";
                                               return row;
                                           }()),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
