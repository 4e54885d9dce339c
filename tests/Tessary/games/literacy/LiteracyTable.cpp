// The literacy family's play-through table: every row of its row files.

#include "LiteracyRows.h"

namespace curiola::games {

namespace {

std::vector<QuizPlay> literacyRows() {
    std::vector<QuizPlay> rows;
    for (auto part :
         {colorTheObjectsRows, learnToWriteV2V4Rows, learnToWriteRows, scratchRows,
          learnToTraceLearnToWriteV3V5V6WordsRows, alienColorMatchColorFunStarPaintRows,
          basicCrossWordJigsawWordMonkeyRows, helloPhoneticsRhymingObjectsWordRecognitionRows, sightWordsRows})
        for (QuizPlay& row : part()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Literacy, QuizPlayThrough, ::testing::ValuesIn(literacyRows()), rowName<QuizPlay>);

}  // namespace curiola::games
