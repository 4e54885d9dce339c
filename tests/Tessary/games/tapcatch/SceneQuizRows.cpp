// The balance, shark, colour-ball and hungry-frog quizzes played through the whole program.

#include "../PlayThrough.h"
#include "TapCatchPlay.h"
#include "cocos2d.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"

namespace curiola::games {

namespace {

// Supplies the solving steps for six quizzes and registers them as parameters of the
// QuizPlayThrough suite. Three solvers pass a node name and a pause to tapPendingAnswers, while
// the balance quiz needs drags and so runs its own loop over the pending answers.
const char* const kFamily = "tapcatch";

// Drags copies from the strip into the pan that is still a pending answer until it is full.
void balanceThePans(GameSession& s) {
    // Each pass looks up the quiz, pan and copy again, so no pointer found before a drop is used
    // after it. The loop gives up after 8 drags without failing here.
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto* quiz = tapcatch::attributeQuiz(s);
        if (!quiz || quiz->pendingSolutions.empty()) return;
        cocos2d::Node* pan = nullptr;
        // There is no break, so with several pending holes the last one is filled first.
        for (cocos2d::Node* hole : quiz->holes)
            if (tapcatch::isPending(s, hole)) pan = hole;
        if (!pan) return;
        cocos2d::Node* copy = nullptr;
        for (cocos2d::Node* node : s.findAll("balance_weight")) {
            auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(node);
            // Weights that cannot be dragged share the node name and are skipped.
            if (sprite && sprite->draggable) {
                copy = node;
                break;
            }
        }
        // A failed assertion returns from this step only, before centreOf could receive a null
        // node.
        ASSERT_NE(copy, nullptr) << "a copy waits in the strip";
        const cocos2d::Vec2 from = GameSession::centreOf(copy), to = GameSession::centreOf(pan);
        s.dragFromTo(from, to);
        s.wait(0.8f);
    }
}

void feedEveryCopy(GameSession& s) { ASSERT_TRUE(tapcatch::tapPendingAnswers(s, "shark_food", 0.8f)); }
void tapTheMatchingBalls(GameSession& s) { ASSERT_TRUE(tapcatch::tapPendingAnswers(s, "color_ball", 0.4f)); }
void catchTheBugs(GameSession& s) { ASSERT_TRUE(tapcatch::tapPendingAnswers(s, "frog_bug", 0.4f)); }

QuizPlay row(const char* quiz, Step solve) { return QuizPlay(quiz, kFamily, std::move(solve)); }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Scenes, QuizPlayThrough,
                         ::testing::Values(row("BalanceQuiz", balanceThePans), row("FeedTheSharkQuiz", feedEveryCopy),
                                           row("ColorBallsQuiz", tapTheMatchingBalls), row("HungryFrogQuiz", catchTheBugs),
                                           row("HungryFrogV2Quiz", catchTheBugs), row("HungryFrogV3Quiz", catchTheBugs)),
                         rowName<QuizPlay>);

}  // namespace curiola::games
