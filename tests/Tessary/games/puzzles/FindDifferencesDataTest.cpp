// The reader of the spot-the-differences file: files with missing, mistyped and stray entries, each
// read without a crash into the records with their defaults.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/CSJsonDictionary.h"
#include "games/puzzles/FindDifferencesQuizData.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::FindDifferencesQuizData;

// The expectations nest: the two values of the first set are compared only when sets is above 0,
// and xOfFirstObject only when that set has objects. The zeros after that point in a row only fill
// the struct.
struct DifferencesFile {
    std::string name;
    std::string json;
    size_t sets;
    size_t objectsOfFirst;
    int maxDifferenceOfFirst;
    int xOfFirstObject;
};

void PrintTo(const DifferencesFile& row, std::ostream* os) { *os << row.name; }

class FindDifferencesReader : public ::testing::TestWithParam<DifferencesFile> {};

}  // namespace

TEST_P(FindDifferencesReader, ReadsWhatIsThereWithDefaults) {
    const DifferencesFile& row = GetParam();
    QvApp::Services::CSJsonDictionary root;
    // A row whose text does not parse stops here, so a typing slip in the table is not taken for a
    // fault of the reader.
    ASSERT_TRUE(root.initWithDescription(row.json)) << "fixture";
    // The test owns what the parser returns. The cast is unchecked, so it holds only while the
    // parser builds exactly this type.
    std::unique_ptr<FindDifferencesQuizData> data(
        static_cast<FindDifferencesQuizData*>(QvApp::Quiz::parseFindDifferencesData(root)));
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->sets.size(), row.sets);
    // Stopping here keeps the lines below from indexing an empty vector.
    if (row.sets == 0) return;
    EXPECT_EQ(data->sets[0].maxDifference, row.maxDifferenceOfFirst);
    ASSERT_EQ(data->sets[0].objects.size(), row.objectsOfFirst);
    if (row.objectsOfFirst == 0) return;
    EXPECT_EQ(data->sets[0].objects[0].x, row.xOfFirstObject);
}

// A stray entry is dropped and its neighbours are kept: "farm" beside one object gives 1 set. A
// missing or mistyped maxDifference reads as 4 and a mistyped x as 0. AFullSet uses 3 and 40,
// which differ from those defaults, so values that were really read can be told from them.
INSTANTIATE_TEST_SUITE_P(
    Puzzles, FindDifferencesReader,
    ::testing::Values(
        DifferencesFile{"Empty", "{}", 0, 0, 0, 0},
        DifferencesFile{"SetsNotAnArray", R"({"sets": {"name": "farm"}})", 0, 0, 0, 0},
        DifferencesFile{"SetEntryNotAnObject", R"({"sets": ["farm", {"name": "farm"}]})", 1, 0, 4, 0},
        DifferencesFile{"ObjectEntryNotAnObject", R"({"sets": [{"objects": [7, {"name": "cow.png", "x": 12}]}]})", 1, 1, 4, 12},
        DifferencesFile{"MistypedNumbers",
                        R"({"sets": [{"maxDifference": "four", "objects": [{"name": "cow.png", "x": "left"}]}]})", 1, 1, 4, 0},
        DifferencesFile{"AFullSet",
                        R"({"question": "q", "directory": "d", "sets": [{"name": "farm", "background": "bg.png",
                            "maxDifference": 3, "objects": [{"name": "cow.png", "x": 40, "y": 20, "order": 2},
                            {"name": "hen.png", "x": 90, "y": 30}]}]})",
                        1, 2, 3, 40}),
    [](const ::testing::TestParamInfo<DifferencesFile>& info) { return info.param.name; });

}  // namespace curiola::games
