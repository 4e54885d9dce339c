// The draws the sequence and clock quizzes build their rounds from: a stretch of an ordered set
// never runs past the set's end and leaves the first object out only when the set has room; gaps are
// distinct and inside the row; the clocks' row stands on the quiz area, wherever its origin lies.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "games/matching/SequenceCrawlQuiz.h"
#include "games/matching/SequenceRounds.h"
#include "games/matching/TickTockQuiz.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

namespace {

using QvApp::Schema::RealWorldObjectSchema;

std::vector<RealWorldObjectSchema*> objects(std::vector<RealWorldObjectSchema>& pool, size_t n) {
    pool.assign(n, RealWorldObjectSchema());
    std::vector<RealWorldObjectSchema*> out;
    for (auto& o : pool) out.push_back(&o);
    return out;
}

TEST(SequenceStretch, StaysInsideTheSetAndSkipsTheFirstObjectWhenThereIsRoom) {
    struct Case {
        size_t objects, length;
        size_t leastStart, mostStart;  // the start drawn lies in [leastStart, mostStart]
        bool empty;
    };
    const Case cases[] = {
        {4, 5, 0, 0, true},    // fewer objects than the stretch: none (the round is skipped)
        {5, 5, 0, 0, false},   // exactly enough: from the first object (the draw (1, 0) ran past the end)
        {6, 5, 1, 1, false},   // one to spare: the second object on
        {20, 5, 1, 15, false}, // room: never the first object, never past the end
    };
    QvApp::Common::Utilities::setRandomSeed(7);
    for (const Case& c : cases)
        for (int draw = 0; draw < 50; ++draw) {
            std::vector<RealWorldObjectSchema> pool;
            const auto set = objects(pool, c.objects);
            const auto stretch = QvApp::Quiz::Matching::chooseSequence(set, c.length);
            ASSERT_EQ(stretch.sequence.empty(), c.empty) << c.objects << " objects";
            if (c.empty) continue;
            EXPECT_GE(stretch.start, c.leastStart);
            EXPECT_LE(stretch.start, c.mostStart);
            ASSERT_EQ(stretch.sequence.size(), c.length);
            EXPECT_EQ(stretch.sequence.front(), set[stretch.start]) << "in set order from the start";
        }
}

TEST(SequenceGaps, AreDistinctAndInsideTheRow) {
    QvApp::Common::Utilities::setRandomSeed(11);
    for (int draw = 0; draw < 100; ++draw) {
        const std::vector<int> gaps = QvApp::Quiz::Matching::chooseGaps(2, 5);
        ASSERT_EQ(gaps.size(), 2u);
        EXPECT_NE(gaps[0], gaps[1]);
        for (int g : gaps) EXPECT_TRUE(g >= 0 && g < 5) << g << ": the face's cell or past the row";
    }
    EXPECT_EQ(QvApp::Quiz::Matching::chooseGaps(3, 2).size(), 2u) << "no more gaps than slots";
}

// Each caterpillar segment's colour stands apart from its object's: whatever order the colours were
// shuffled into, a run of five digits (drawn in five colours in turn) never lies on a segment of
// its own colour, and no two segments share a colour.
TEST(SequenceCrawlColours, EverySegmentStandsApartFromItsObject) {
    using QvApp::Quiz::SequenceCrawlQuiz;
    const std::vector<std::string> digits = {"3a86ff", "ef476f", "3bb273", "ff9f1c", "8e5cf7"};
    std::vector<std::string> colours = {"1e64ff", "ff2020", "ff8c00", "54ff32", "8a2be2", "ff07ff", "40e0d0", "ffd700"};
    std::sort(colours.begin(), colours.end());
    int orders = 0;
    do {
        for (size_t start = 0; start < digits.size(); ++start) {
            std::vector<std::string> run;
            for (size_t i = 0; i < 5; ++i) run.push_back(digits[(start + i) % digits.size()]);
            const std::vector<std::string> chosen = SequenceCrawlQuiz::segmentColours(run, colours);
            ASSERT_EQ(chosen.size(), run.size());
            EXPECT_EQ(std::set<std::string>(chosen.begin(), chosen.end()).size(), chosen.size());
            for (size_t i = 0; i < run.size(); ++i)
                ASSERT_GE(SequenceCrawlQuiz::colourDistance(chosen[i], run[i]), SequenceCrawlQuiz::LeastColourDistance)
                    << "digit colour " << run[i] << " on segment " << chosen[i];
        }
        ++orders;
    } while (std::next_permutation(colours.begin(), colours.end()));
    EXPECT_EQ(orders, 40320) << "every order of the eight colours";
    // An object of no known colour takes the colours in their order.
    EXPECT_EQ(SequenceCrawlQuiz::segmentColours({"", ""}, {"ff2020", "1e64ff"}),
              (std::vector<std::string>{"ff2020", "1e64ff"}));
}

TEST(TickTockLayout, TheClocksStandOnTheQuizAreaFromItsOrigin) {
    for (float originY : {0.0f, 36.0f, 100.0f}) {
        const cocos2d::Rect area(10, originY, 568, 284);
        const cocos2d::Rect row = QvApp::Quiz::TickTockQuiz::optionsRectFor(area, 0.26f);
        EXPECT_FLOAT_EQ(row.origin.y, originY + 284 / 4.0f) << "a quarter of the area up from its origin";
        EXPECT_LE(row.getMaxY(), area.getMaxY() + 1) << "inside the area";
    }
}

}  // namespace
