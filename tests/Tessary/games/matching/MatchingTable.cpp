// The matching family's play-through table: every row of its row files.

#include "MatchingRows.h"

namespace curiola::games {

namespace {

std::vector<QuizPlay> matchingRows() {
    using namespace matching;
    std::vector<QuizPlay> rows;
    for (auto part :
         {bingoRows, tickTockRows, dragToMatchRows, matchItemsGridRows, hopRows, oddInGroupOddOneOutSameVsDifferentRows,
          jigsawV2JoinThePiecesRows, bubbleSequenceCaterpillarMatchSequenceCrawlRows, matchTheShadowRows,
          sortItOutSortTheObjectsRows, verticalMatchRows})
        for (QuizPlay& row : part()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Matching, QuizPlayThrough, ::testing::ValuesIn(matchingRows()), rowName<QuizPlay>);

}  // namespace curiola::games
