// The match-the-shadow quizzes played through the whole program: every picture dragged onto its own
// shadow, and a picture dropped on a foreign shadow as the wrong answer.

#include "MatchingPlay.h"
#include "MatchingRows.h"
#include "2d/Node.h"
#include "PlayThrough.h"
#include "framework/QuizBaseLayer.h"

namespace curiola::games {

namespace {

using namespace matching;

const char* const kFamily = "matching";
// Stars follow the play's time on the wall clock, which a loaded machine cannot promise.
constexpr int kLeastStars = 1;

void dragEveryPictureOntoItsShadow(GameSession& s) {
    ASSERT_NE(s.waitForNode("shadowPicture"), nullptr);
    s.screenshot(kFamily, "MatchTheShadow_round");
    dragEveryPieceOntoItsHole(s, "shadowPicture", "shadowHole", 0.6f);
    s.skipWaiting(6.0f);  // the reveal or the tractor's ride
}

// A picture on a shadow that is not its own: "effect_card_flip", and the picture goes home.
void dropAPictureOnAForeignShadow(GameSession& s) {
    ASSERT_NE(s.waitForNode("shadowPicture"), nullptr);
    cocos2d::Node* picture = piecesOf(s, "shadowPicture").front();
    cocos2d::Node* foreign = holeFor(s, picture, "shadowHole", false);
    ASSERT_NE(foreign, nullptr);
    const cocos2d::Vec2 home = picture->getPosition();
    ASSERT_TRUE(s.dragNode(picture, GameSession::centreOf(foreign)));
    s.wait(0.8f);
    EXPECT_NEAR(picture->getPosition().distance(home), 0.0f, 1.0f) << "back where it started";
}

}  // namespace

std::vector<QuizPlay> matching::shadowRows() { return {QuizPlay("MatchTheShadow", kFamily, dragEveryPictureOntoItsShadow, kLeastStars)}; }

INSTANTIATE_TEST_SUITE_P(MatchingShadow, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("MatchTheShadow", kFamily, dropAPictureOnAForeignShadow,
                                                           "effect_card_flip")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
