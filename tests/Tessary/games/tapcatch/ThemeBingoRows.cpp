// Theme bingo played through the whole program: every card of the round's theme tapped, and a card
// of another theme as the wrong answer.

#include "PlayThrough.h"
#include "TapCatchRows.h"

namespace curiola::games {

namespace {

const char* const kFamily = "tapcatch";
// Stars come from the play's time on the wall clock, which a headless run on a loaded machine
// cannot promise: the rows ask for at least one.
constexpr int kLeastStars = 1;

void tapEveryThemeCard(GameSession& s) {
    ASSERT_NE(s.waitForNode("bingoThemeCard"), nullptr);
    const auto cards = s.findAll("bingoThemeCard");
    ASSERT_EQ(cards.size(), 6u) << "six cards of the theme";
    EXPECT_EQ(s.findAll("bingoCard").size(), 3u) << "three of other themes";
    for (auto* card : cards) {
        s.tapNode(card);
        s.wait(0.2f);
    }
}

void tapAnotherThemesCard(GameSession& s) { ASSERT_TRUE(s.tapNode("bingoCard")); }

}  // namespace

std::vector<QuizPlay> themeBingoRows() {
    return {QuizPlay("ThemeBingoQuiz", kFamily, tapEveryThemeCard, kLeastStars)};
}
INSTANTIATE_TEST_SUITE_P(TapCatchBingo, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("ThemeBingoQuiz", kFamily, tapAnotherThemesCard,
                                                           "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
