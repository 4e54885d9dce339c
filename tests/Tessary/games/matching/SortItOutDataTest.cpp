// The reader of sort it out's own quiz file: a table of files with missing and mistyped keys, each
// read without a crash into the records with their defaults.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/CSJsonDictionary.h"
#include "games/matching/SortItOut.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::SortItOut;
using QvApp::Quiz::SortItOutData;

// One quiz file and what the reader must make of it. The counts go from the outside in: once one
// is 0, the test stops there and the fields below it are never compared, so their zeros are
// fillers and not expected values.
struct SortFile {
    // Also the suffix of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    std::string name;
    std::string json;
    size_t sets;
    size_t subtypesOfFirst;
    size_t objectsOfFirstSubtype;
    int horizontalProportion;  // of the first subtype
};

// Found by googletest through the argument's namespace; without it a failing row would be printed
// as raw bytes.
void PrintTo(const SortFile& row, std::ostream* os) { *os << row.name; }

class SortItOutReader : public ::testing::TestWithParam<SortFile> {};

}  // namespace

TEST_P(SortItOutReader, ReadsWhatIsThereWithDefaults) {
    const SortFile& row = GetParam();
    QvApp::Services::CSJsonDictionary root;
    ASSERT_TRUE(root.initWithDescription(row.json)) << "fixture";
    // The cast is unchecked; the unique_ptr then owns the record and deletes it even when an
    // assertion returns early.
    std::unique_ptr<SortItOutData> data(static_cast<SortItOutData*>(SortItOut::parseSortItOutData(root)));
    ASSERT_NE(data, nullptr);
    // Fatal on a mismatch, because the lines below index into the first set.
    ASSERT_EQ(data->sets.size(), row.sets);
    if (row.sets == 0) return;
    ASSERT_EQ(data->sets[0].subtypes.size(), row.subtypesOfFirst);
    if (row.subtypesOfFirst == 0) return;
    EXPECT_EQ(data->sets[0].subtypes[0].objects.size(), row.objectsOfFirstSubtype);
    EXPECT_EQ(data->sets[0].subtypes[0].bgTextureRectMeta.horizontalProportion, row.horizontalProportion);
}

// A proportion of 100 is the default for missing, non-object or mistyped meta; only AFullSet
// supplies its own, 80. In SetEntryNotAnObject the 3 is skipped, which leaves one set without
// subtypes.
INSTANTIATE_TEST_SUITE_P(
    Matching, SortItOutReader,
    ::testing::Values(
        SortFile{"Empty", "{}", 0, 0, 0, 0},
        SortFile{"SetsNotAnArray", R"({"sets": "colours"})", 0, 0, 0, 0},
        SortFile{"SetEntryNotAnObject", R"({"sets": [3, {"type": "color"}]})", 1, 0, 0, 0},
        SortFile{"SubtypeWithoutMeta", R"({"sets": [{"subtypes": [{"type": "red", "objects": [{"name": "a.png"}]}]}]})", 1, 1, 1, 100},
        SortFile{"MetaNotAnObject", R"({"sets": [{"subtypes": [{"type": "red", "bgTextureRectMeta": 7}]}]})", 1, 1, 0, 100},
        SortFile{"MistypedProportion", R"({"sets": [{"subtypes": [{"bgTextureRectMeta": {"horizontalProportion": "wide"}}]}]})", 1, 1, 0, 100},
        SortFile{"ObjectsNotAnArray", R"({"sets": [{"subtypes": [{"objects": {"name": "a.png"}}]}]})", 1, 1, 0, 100},
        SortFile{"AFullSet",
                 R"({"titleBGColor": "3bb273", "sets": [{"type": "color", "subtypes": [{"type": "red", "bgTextureRectMeta":
                     {"horizontalProportion": 80}, "objects": [{"name": "a.png", "path": "p"}, {"name": "b.png", "path": "p"}]},
                     {"type": "blue"}]}]})",
                 1, 2, 2, 80}),
    [](const ::testing::TestParamInfo<SortFile>& info) { return info.param.name; });

}  // namespace curiola::games
