// The draws of the box quizzes over many seeds: a sum's two numbers differ, a difference is never
// 0 or less, the three answers differ and hold the result; the more-or-fewer counts differ and come
// from one band, and the box that answers follows the word.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/numbers/MathsAddSubtractQuizLayer.h"
#include "games/numbers/MathsGreaterLessQuizLayer.h"
#include "utils/Utilities.h"

namespace {

using QvApp::Common::Utilities;
using QvApp::Quiz::MathsAddSubtractQuizLayer;
using QvApp::Quiz::MathsGreaterLessQuizLayer;

// Repeats of each seeded loop. The checks that both operations and both bands turn up rely on this
// being large, since a handful of draws could miss one by chance.
constexpr int kDraws = 400;

TEST(MathsAddSubtractDraws, EveryQuestionCanBeAnsweredAndAsksWhatTheLinkAsks) {
    struct Row {
        const char* asked;
        const char* expected;  // "" = either
    } rows[] = {{"addition", "addition"}, {"subtraction", "subtraction"}, {"", ""}, {"set_1", ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.asked);
        // Seeding again for each row gives every row the same random sequence, so a row's draws
        // don't depend on the rows before it.
        Utilities::setRandomSeed(7);
        std::set<std::string> drawn;
        for (int i = 0; i < kDraws; ++i) {
            const auto q = MathsAddSubtractQuizLayer::generateQuestion(r.asked);
            drawn.insert(q.operation);
            // An empty expected string starts with the terminating zero, so rows that leave the
            // operation open skip this check and are judged by the drawn set after the loop.
            if (*r.expected) {
                ASSERT_EQ(q.operation, r.expected);
            }
            ASSERT_EQ(q.operands.size(), 2u);
            ASSERT_NE(q.operands[0], q.operands[1]);
            ASSERT_GE(q.operands[0], 1);
            ASSERT_LE(q.operands[0], 5);
            if (q.operation == "addition") {
                ASSERT_EQ(q.answer, q.operands[0] + q.operands[1]);
            } else {
                ASSERT_GT(q.operands[0], q.operands[1]) << "the larger number shows first";
                ASSERT_EQ(q.answer, q.operands[0] - q.operands[1]);
                ASSERT_GE(q.answer, 1);
            }
            ASSERT_EQ(q.options.size(), 3u);
            ASSERT_EQ(std::set<int>(q.options.begin(), q.options.end()).size(), 3u) << "three different answers";
            ASSERT_EQ(std::count(q.options.begin(), q.options.end(), q.answer), 1);
        }
        if (!*r.expected) {
            EXPECT_EQ(drawn.size(), 2u) << "both operations are drawn";
        }
    }
}

TEST(MathsAddSubtractDraws, ANumberOutsideTheExcludedOnesOrTheLowEndWhenNoneIsLeft) {
    Utilities::setRandomSeed(3);
    for (int i = 0; i < kDraws; ++i) {
        // The upper bound is exclusive: 9 is not in the excluded list, yet only 1, 3, 5 and 7 are
        // accepted.
        const int v = MathsAddSubtractQuizLayer::getRandomNumberExcluding(1, 9, {2, 4, 6, 8});
        ASSERT_TRUE(v == 1 || v == 3 || v == 5 || v == 7) << v;
    }
    // With 3 out of range, the candidates 1 and 2 are both excluded, so the low end comes back
    // although it is in the list.
    EXPECT_EQ(MathsAddSubtractQuizLayer::getRandomNumberExcluding(1, 3, {1, 2}), 1);
}

TEST(MathsGreaterLessDraws, TheWordAndTheAnswerBox) {
    // The answer is the index into counts: "more" with {3, 5} gives 1, "fewer" gives 0. The set id
    // is matched exactly, so "", "Fewer" and "less" all fall back to "more".
    struct Row {
        const char* setId;
        const char* word;
        std::vector<int> counts;
        int answer;
    } rows[] = {{"more", "more", {3, 5}, 1},   {"more", "more", {9, 6}, 0},   {"fewer", "fewer", {3, 5}, 0},
                {"fewer", "fewer", {9, 6}, 1}, {"", "more", {2, 1}, 0},       {"Fewer", "more", {2, 1}, 0},
                {"less", "more", {1, 2}, 1}};
    for (const Row& r : rows) {
        const std::string word = MathsGreaterLessQuizLayer::comparisonWordOf(r.setId);
        EXPECT_EQ(word, r.word) << '"' << r.setId << '"';
        EXPECT_EQ(MathsGreaterLessQuizLayer::answerIndex(word, r.counts), r.answer) << '"' << r.setId << '"';
    }
}

TEST(MathsGreaterLessDraws, TwoDifferentCountsFromOneBand) {
    Utilities::setRandomSeed(11);
    std::set<bool> bands;
    for (int i = 0; i < kDraws; ++i) {
        const auto counts = MathsGreaterLessQuizLayer::drawCounts();
        ASSERT_EQ(counts.size(), 2u);
        ASSERT_NE(counts[0], counts[1]);
        // The first count fixes the band, 1 to 5 or 6 to 9, and the second must fall on the same
        // side of 6. A pair such as 5 and 6 fails even though the numbers differ.
        const bool upper = counts[0] >= 6;
        ASSERT_EQ(counts[1] >= 6, upper);
        for (int c : counts) ASSERT_TRUE(upper ? (c >= 6 && c <= 9) : (c >= 1 && c <= 5)) << c;
        bands.insert(upper);
    }
    EXPECT_EQ(bands.size(), 2u) << "both bands are drawn";
}

}  // namespace
