// The two kinds the cookie-sorting quizzes deal in a round: whatever order their tables were
// shuffled into, a colour round's two colours are colours a child calls by different names, and a
// shape round's two shapes are not two of the round ones a child takes for one another.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "games/matching/CookieSorting.h"
#include "games/matching/SortTheObjectsQuiz.h"
#include "games/matching/SortTheObjectsV2Quiz.h"

namespace {

namespace Matching = QvApp::Quiz::Matching;

// What a five-year-old calls each colour of the two tables (a colour between two names gets both).
const std::map<std::string, std::set<std::string>> kColourWords = {
    {"EE3D6F", {"pink", "red"}}, {"A6CB4A", {"green"}},          {"E1E158", {"yellow"}},
    {"7F386F", {"purple"}},      {"F9AE41", {"orange", "yellow"}}, {"F37933", {"orange"}},
    {"EA2127", {"red"}},         {"18C7FF", {"blue"}},           {"1D8836", {"green"}},
    {"FFF700", {"yellow"}},      {"FF1111", {"red"}},            {"FF66FF", {"pink"}},
    {"FF9933", {"orange"}},      {"06C2AC", {"blue", "green"}},  {"7DF9FF", {"blue"}},
};

bool calledAlike(const std::string& a, const std::string& b) {
    const auto& x = kColourWords.at(a);
    const auto& y = kColourWords.at(b);
    return std::any_of(x.begin(), x.end(), [&](const std::string& word) { return y.count(word) > 0; });
}

// Every table order that matters: each entry first, each other entry second, the rest after.
template <class Check>
void forEveryHead(const std::vector<std::string>& table, Check check) {
    for (size_t first = 0; first < table.size(); ++first)
        for (size_t second = 0; second < table.size(); ++second) {
            if (second == first) continue;
            std::vector<std::string> order = {table[first], table[second]};
            for (size_t i = 0; i < table.size(); ++i)
                if (i != first && i != second) order.push_back(table[i]);
            check(order);
        }
}

TEST(CookieKinds, AColourRoundDealsTwoColoursWithDifferentNames) {
    for (const auto* table : {&QvApp::Quiz::SortTheObjectsQuiz::colourTable(), &QvApp::Quiz::SortTheObjectsV2Quiz::colourTable()})
        forEveryHead(*table, [](const std::vector<std::string>& shuffled) {
            const std::vector<std::string> dealt = Matching::colourPairApart(shuffled);
            ASSERT_EQ(dealt.size(), shuffled.size());
            EXPECT_EQ(dealt[0], shuffled[0]) << "kind one keeps the first colour drawn";
            EXPECT_FALSE(calledAlike(dealt[0], dealt[1])) << dealt[0] << " and " << dealt[1] << " are one colour to a child";
            EXPECT_EQ(std::set<std::string>(dealt.begin(), dealt.end()).size(), dealt.size()) << "the table, reordered";
        });
}

TEST(CookieKinds, AShapeRoundDealsTwoShapesTellableApart) {
    const std::set<std::string> round = {"circle", "hexagon", "octagon"};
    forEveryHead(Matching::kCookieShapes, [&](const std::vector<std::string>& shuffled) {
        const std::vector<std::string> dealt = Matching::shapePairApart(shuffled);
        EXPECT_EQ(dealt[0], shuffled[0]);
        EXPECT_NE(dealt[0], dealt[1]);
        EXPECT_FALSE(round.count(dealt[0]) && round.count(dealt[1])) << dealt[0] << " and " << dealt[1] << " look alike";
    });
}

}  // namespace
