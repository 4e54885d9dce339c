// The two vertical match quizzes, which open the one quiz file "VerticalMatchQuiz.json": picture
// cards dragged into the slots beside their words, and number tiles onto the bands of the rows with
// that many pictures.

#include "MatchingPlay.h"
#include "MatchingRows.h"
#include "2d/Node.h"
#include "PlayThrough.h"
#include "framework/QuizBaseLayer.h"
#include "games/matching/VerticalMatchQuizLayer.h"

namespace curiola::games {

namespace {

using namespace matching;

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;

void dragEveryCardBesideItsWord(GameSession& s) {
    ASSERT_NE(s.waitForNode("pictureCard"), nullptr);
    EXPECT_EQ(s.findAll("wordCard").size(), 3u) << "three rows";
    s.screenshot(kFamily, "VerticalMatchQuiz_cards");
    dragEveryPieceOntoItsHole(s, "pictureCard", "wordSlot", 0.5f);
}

void dragEveryNumberOntoItsRow(GameSession& s) {
    ASSERT_NE(s.waitForNode("numberTile"), nullptr);
    EXPECT_NE(dynamic_cast<QvApp::Quiz::VerticalMatchQuizLayer*>(s.currentQuiz()), nullptr)
        << "\"VerticalMatch\" opens the counting layer";
    EXPECT_EQ(s.findAll("countBand").size(), 4u);
    s.screenshot(kFamily, "VerticalMatch_rows");
    dragEveryPieceOntoItsHole(s, "numberTile", "countBand", 0.5f);
}

// A number on the band of another row: "voice_a_aa", one wrong attempt, and the tile goes home.
void dropANumberOnAnotherRow(GameSession& s) {
    ASSERT_NE(s.waitForNode("numberTile"), nullptr);
    cocos2d::Node* tile = s.find("numberTile");
    cocos2d::Node* band = holeFor(s, tile, "countBand", false);
    ASSERT_NE(band, nullptr);
    const cocos2d::Vec2 home = tile->getPosition();
    ASSERT_TRUE(s.dragNode(tile, GameSession::centreOf(band)));
    s.wait(0.6f);
    EXPECT_NEAR(tile->getPosition().distance(home), 0.0f, 1.0f) << "back in its column";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1) << "a wrong drop counts";
}

}  // namespace

std::vector<QuizPlay> matching::verticalMatchRows() {
    return {QuizPlay("VerticalMatchQuiz", kFamily, dragEveryCardBesideItsWord, kLeastStars),
            QuizPlay("VerticalMatch", kFamily, dragEveryNumberOntoItsRow, kLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(MatchingVertical, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("VerticalMatch", kFamily, dropANumberOnAnotherRow, "voice_a_aa")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
