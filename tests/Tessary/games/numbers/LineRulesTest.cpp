// The number-line quizzes' rules that the play-throughs do not reach: the halves and doubles ask
// only counts their spot layouts hold, and a half only of an even number (other numbers skip the
// round), its caption names the number asked and the result, the bubbles' labels start with a capital in any script, and the pizza asks
// one slice for a quarter and two for anything else.

#include <gtest/gtest.h>

#include <string>

#include "games/numbers/FloatingBubblesQuiz.h"
#include "games/numbers/FractionalPizzaQuiz.h"
#include "games/numbers/HalvesAndDoublesQuiz.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::FloatingBubblesQuiz;
using QvApp::Quiz::FractionalPizzaQuiz;
using QvApp::Quiz::HalvesAndDoublesQuiz;

struct SpotCase {
    const char* type;
    int number;
    int spots;  // 0: the round is skipped
};

TEST(HalvesAndDoublesRules, SpotsPerWingAndTheCountsThatSkip) {
    const SpotCase cases[] = {
        {"half", 2, 1},   {"half", 8, 4},   {"half", 10, 5},  {"half", 1, 0},   {"half", 12, 0},
        {"half", 3, 0},   {"half", 7, 0},   {"half", 11, 0},  // no whole half
        {"double", 1, 1}, {"double", 5, 5}, {"double", 0, 0}, {"double", 6, 0}, {"third", 6, 0},
    };
    for (const SpotCase& c : cases) {
        EXPECT_EQ(HalvesAndDoublesQuiz::spotCountFor(c.type, c.number), c.spots) << c.type << " of " << c.number;
        EXPECT_EQ(static_cast<int>(HalvesAndDoublesQuiz::getSpotLayouts(c.spots).size()), c.spots);
    }
}

TEST(HalvesAndDoublesRules, TheCaptionSaysTheNumberAskedAndItsResult) {
    EXPECT_EQ(HalvesAndDoublesQuiz::captionFor("half", 8), "caption_great_the_half_of_8_is_4");
    EXPECT_EQ(HalvesAndDoublesQuiz::captionFor("half", 10), "caption_great_the_half_of_10_is_5");
    EXPECT_EQ(HalvesAndDoublesQuiz::captionFor("double", 3), "caption_great_the_double_of_3_is_6");
}

TEST(FloatingBubblesRules, TheLabelStartsWithACapitalInAnyScript) {
    const std::pair<const char*, const char*> cases[] = {
        {"apple", "Apple"},
        {"5", "5"},
        {"", ""},
        {"\xC3\xA9"
         "clair",
         "\xC3\x89"
         "clair"},  // é -> É
        {"\xD1\x8F"
         "блоко",
         "\xD0\xAF"
         "блоко"},  // я -> Я
        {"\xFF"
         "bc",
         "\xFF"
         "bc"},  // not UTF-8: kept
    };
    for (const auto& [text, upper] : cases) EXPECT_EQ(FloatingBubblesQuiz::upperFirst(text), upper) << text;
}

TEST(FractionalPizzaRules, AQuarterIsOneSliceAnyOtherFractionTwo) {
    EXPECT_EQ(FractionalPizzaQuiz::slicesFor("quarter"), 1);
    EXPECT_EQ(FractionalPizzaQuiz::slicesFor("half"), 2);
    EXPECT_EQ(FractionalPizzaQuiz::slicesFor(""), 2);
}

}  // namespace

}  // namespace curiola::games
