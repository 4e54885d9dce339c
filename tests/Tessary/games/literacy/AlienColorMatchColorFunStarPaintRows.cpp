// The colour-naming quizzes played through the whole program: the stars painted, the aliens of the
// asked colour sent aboard, the garden's flowers grown; their wrong answers and the garden's count.

#include <string>
#include <vector>

#include "LiteracyRows.h"
#include "OneHarnessPerProcess.h"
#include "WordPlay.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "games/literacy/AlienColorMatchQuiz.h"

namespace curiola::games {

namespace {

using namespace words;
using QvApp::Quiz::AttributeBasedQuizLayer;

const char* const kFamily = "literacy";

std::vector<std::string> alienNames() { return {"alien_blue", "alien_green", "alien_pink", "alien_red", "alien_yellow"}; }

void paintEveryStar(GameSession& s) {
    const auto stars = s.findAll("paintObject");
    ASSERT_GE(stars.size(), 3u);
    ASSERT_LE(stars.size(), 5u) << "three to five objects";
    tapEach(s, stars, 0.5f);
}

void sendTheAskedAliensAboard(GameSession& s) {
    const auto right = answers(s, alienNames(), true);
    ASSERT_GE(right.size(), 1u);
    // They hop away as they are tapped: positions are taken before the first tap.
    std::vector<std::pair<cocos2d::Node*, cocos2d::Vec2>> at;
    for (auto* n : right) at.emplace_back(n, GameSession::centreOf(n));
    for (const auto& [alien, p] : at) {
        s.tapAt(p, alien);
        s.skipWaiting(0.3f);
    }
    s.skipWaiting(4.0f);  // the spaceship leaves
}

void tapAWrongAlien(GameSession& s) {
    const auto wrong = answers(s, alienNames(), false);
    if (wrong.empty()) GTEST_SKIP() << "every alien shown is of the asked colour";
    s.tapNode(wrong.front());
}

// Each item grows its flower; taps wait while a flower grows.
void growEveryFlower(GameSession& s) {
    for (const char* item : {"item_0", "item_1", "item_2"}) {
        ASSERT_TRUE(s.tapNode(item));
        s.skipWaiting(2.6f);
    }
}

}  // namespace

std::vector<QuizPlay> alienColorMatchColorFunStarPaintRows() {
    return {seeded(QuizPlay("AlienColorMatchQuiz", kFamily, sendTheAskedAliensAboard)),
            seeded(QuizPlay("ColorFunQuiz", kFamily, growEveryFlower)),
            seeded(QuizPlay("StarPaintQuiz", kFamily, paintEveryStar))};
}

INSTANTIATE_TEST_SUITE_P(WordQuizzes, QuizWrongAnswerTest,
                         ::testing::Values(seeded(QuizWrongAnswer("AlienColorMatchQuiz", kFamily, tapAWrongAlien,
                                                                  "negative_ding_3"))),
                         rowName<QuizWrongAnswer>);

// Each first tap on a garden item is a right answer that leaves the item done: three right answers,
// and a tap on a grown flower's item counts nothing and grows nothing.
TEST(ColorFunGame, EachGrownFlowerIsOneRightAnswer) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    seed();
    GameSession s(quizLink("ColorFunQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "ColorFunQuiz"; }));
    s.wait(1.0f);
    auto* quiz = s.currentQuiz();
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(s.tapNode("item_0"));
    s.skipWaiting(2.6f);
    EXPECT_EQ(quiz->getCorrectAttempts(), 1);
    ASSERT_TRUE(s.tapNode("item_0"));  // grown: no longer an answer
    s.skipWaiting(1.0f);
    EXPECT_EQ(quiz->getCorrectAttempts(), 1);
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    for (const char* item : {"item_1", "item_2"}) {
        ASSERT_TRUE(s.tapNode(item));
        s.skipWaiting(2.6f);
    }
    ASSERT_TRUE(s.waitForStoredScore("ColorFunQuiz"));
    const auto score = s.storedScore("ColorFunQuiz");
    EXPECT_EQ(score->correctAttempts, 3);
    EXPECT_EQ(score->wrongAttempts, 0);
}

}  // namespace curiola::games
