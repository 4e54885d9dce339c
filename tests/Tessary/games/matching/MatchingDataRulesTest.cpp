// The data rules of the matching quizzes, each on a small fixture made from the shipped data: a
// round that cannot be built (no object with the called property, no sink, a peg set without the
// answer, fewer objects than the layout, no short words, an unknown layout) logs one line, is
// skipped and stores no score. And a play leaves the shared quiz data and catalogue as it found
// them: the quizzes shuffle their own copies.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::QuizSet;

struct DataRule {
    std::string name;
    std::string quizName;
    std::function<void(QuizSet&)> damage;  // applied to every set of the quiz's loaded data
};

void PrintTo(const DataRule& row, std::ostream* os) { *os << row.name; }

QvApp::Quiz::QuizData* dataOf(const std::string& quiz) { return QvApp::Quiz::QuizManager::getInstance()->getQuizData(quiz); }

class MatchingDataRules : public ::testing::TestWithParam<DataRule> {};

}  // namespace

TEST_P(MatchingDataRules, TheQuizIsSkippedWithNoScore) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const DataRule& row = GetParam();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* data = dataOf(row.quizName);
    ASSERT_TRUE(data && !data->sets.empty()) << "fixture";
    for (auto& set : data->sets) row.damage(*set);
    QvApp::Services::Navigator::navigateToUri(quizLink(row.quizName));
    s.wait(2.0f);
    EXPECT_NE(s.currentQuizName(), row.quizName) << "a round that cannot be built is not left open";
    EXPECT_FALSE(s.storedScore(row.quizName).has_value());
    ASSERT_TRUE(s.started()) << "the program runs on";
}

INSTANTIATE_TEST_SUITE_P(
    Matching, MatchingDataRules,
    ::testing::Values(
        DataRule{"BingoWithNoObjectOfTheCalledProperty", "BingoQuiz", [](QuizSet& set) { set.customKey1 = "no_such_property"; }},
        DataRule{"BingoWithNoSink", "BingoQuiz", [](QuizSet& set) { set.customKey3 = "no_such_object"; }},
        DataRule{"JuiceBarWithNoJuicer", "BingoQuizV2", [](QuizSet& set) { set.customKey3 = "no_such_object"; }},
        DataRule{"GridWithoutThePegOfTheAnswer", "MatchItemsGridQuiz", [](QuizSet& set) { set.customKey1 = "fruit_set1"; }},
        DataRule{"GridWithFewerPicturesThanCells", "MatchItemsGridQuiz", [](QuizSet& set) { set.objectSrc = "symbols_math_button_set0"; }},
        DataRule{"GridV2WithAnOptionMissing", "MatchItemsGridV2Quiz", [](QuizSet& set) { set.objectSrc = "fruit_set1"; }},
        DataRule{"GridV2WithABoardUnderNine", "MatchItemsGridV2Quiz", [](QuizSet& set) { set.customKey1 = "numbers_set1"; }},
        DataRule{"ShadowWithMorePairsThanObjects", "MatchTheShadow",
                 [](QuizSet& set) {
                     set.customKey1 = "oneToOne";
                     set.customKey3 = std::to_string(set.objects.size() + 1);
                 }},
        DataRule{"ShadowWithAnUnknownLayout", "MatchTheShadow", [](QuizSet& set) { set.customKey1 = "oneToAll"; }},
        DataRule{"ShadowWithAnObjectTheCatalogueLacks", "MatchTheShadow",
                 [](QuizSet& set) {
                     for (auto& object : set.objects) object.objectId = "no_such_object";
                 }},
        DataRule{"VerticalMatchWithNoShortWords", "VerticalMatchQuiz", [](QuizSet& set) { set.objectSrc = "fruit_set1"; set.type = "fruit"; }},
        DataRule{"CookiesSortedByWeight", "SortTheObjectsQuiz", [](QuizSet& set) { set.type = "weight"; }},
        DataRule{"GlowingCookieSortedBySize", "SortTheObjectsV2Quiz", [](QuizSet& set) { set.type = "size"; }},
        DataRule{"HopWithASequenceShorterThanThePath", "HopQuiz",
                 [](QuizSet& set) {
                     set.objectSrc = "symbol_set3";
                     set.type = "number";
                 }},
        DataRule{"HopWithNoStones", "HopQuiz", [](QuizSet& set) { set.objectSrc = "no_such_set"; }},
        DataRule{"CrawlWithFewerObjectsThanSegments", "SequenceCrawlQuiz", [](QuizSet& set) { set.objectSrc = "symbol_set3"; }},
        DataRule{"BubblesWithFewerObjectsThanShells", "BubbleSequenceQuiz", [](QuizSet& set) { set.objectSrc = "symbol_set3"; }},
        DataRule{"BubblesWithoutShellPictures", "BubbleSequenceQuiz", [](QuizSet& set) { set.customKey3 = "fruit_set1"; }},
        DataRule{"CaterpillarWithUnderFourObjects", "CaterpillarMatchQuiz", [](QuizSet& set) { set.objectSrc = "symbol_set3"; }},
        DataRule{"CountingBoardWithUnderFourObjects", "DragToMatchQuiz", [](QuizSet& set) { set.objectSrc = "symbol_set3"; }},
        DataRule{"PicturePuzzleWithAnEmptySet", "JigsawV2Quiz", [](QuizSet& set) { set.objectSrc = "no_such_set"; }},
        DataRule{"PicturePuzzleWithoutItsCounterpart", "JigsawV2Quiz", [](QuizSet& set) { set.customKey3 = "no_such_set"; }},
        DataRule{"HalvesWithFewerObjectsThanPictures", "JoinThePiecesQuiz", [](QuizSet& set) { set.objectSrc = "no_such_set"; }},
        DataRule{"OddRowsWithoutASameNamedObject", "OddOneOutV2Quiz", [](QuizSet& set) { set.objectSrc = "fruit_set1"; }},
        DataRule{"GroupWithASingleValue", "OddInGroupQuiz", [](QuizSet& set) { set.customKey1 = "no_such_property"; }},
        DataRule{"OddRowsWithoutReferences", "OddOneOutV2Quiz", [](QuizSet& set) { set.customKey1 = "no_such_set"; }}),
    [](const ::testing::TestParamInfo<DataRule>& info) { return info.param.name; });

namespace {

// A bingo round calls a picture by its name and the child taps every picture of that name: no other
// picture the round can deal is one a child calls by that name too (a kitten is a cat to a child).
const std::map<std::string, std::set<std::string>>& namesAChildGives() {
    static const std::map<std::string, std::set<std::string>> names = {
        {"kitten", {"kitten", "cat"}},
    };
    return names;
}

std::set<std::string> namesOf(const QvApp::Schema::RealWorldObjectSchema& object) {
    auto it = namesAChildGives().find(object.label);
    return it == namesAChildGives().end() ? std::set<std::string>{object.label} : it->second;
}

}  // namespace

TEST(MatchingSets, ABingoRoundCallsANameNoOtherPictureAnswersTo) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    int rounds = 0;
    for (const char* quiz : {"BingoQuiz", "BingoQuizV2"}) {
        auto* data = dataOf(quiz);
        ASSERT_NE(data, nullptr) << quiz;
        for (auto& set : data->sets) {
            if (set->customKey1 != "name") continue;
            SCOPED_TRACE(std::string(quiz) + " set " + set->id);
            ++rounds;
            auto* type = store->getSetWithoutObjectIds(set->objectSrc, set->excludeObjectIds);
            ASSERT_NE(type, nullptr);
            std::map<std::string, std::string> calledBy;  // a name a child gives -> the picture it fits
            for (auto* object : type->objects)
                for (const std::string& name : namesOf(*object)) {
                    auto [at, fresh] = calledBy.emplace(name, object->id);
                    EXPECT_TRUE(fresh) << object->id << " and " << at->second << " are both a " << name << " to a child";
                }
        }
    }
    EXPECT_GE(rounds, 3) << "the fruit, animal and juice-bar rounds";
}

// The picture puzzle's board (the picture behind the two holes, the object's own or its counterpart
// at the same place of "customKey3") is the picture the two slices make, whichever object a round
// draws: a child puts a picture together over that picture, not a letter over a juice box.
TEST(MatchingSets, APicturePuzzleBoardShowsThePictureItsSlicesMake) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    auto* data = dataOf("JigsawV2Quiz");
    ASSERT_TRUE(data && !data->sets.empty());
    for (auto& set : data->sets) {
        SCOPED_TRACE("JigsawV2Quiz set " + set->id);
        auto* sliced = store->getSet(set->objectSrc);
        ASSERT_TRUE(sliced && !sliced->objects.empty()) << set->objectSrc;
        auto* boards = set->customKey3.empty() ? sliced : store->getSet(set->customKey3);
        ASSERT_NE(boards, nullptr) << set->customKey3;
        std::vector<std::string> mismatched;
        for (size_t i = 0; i < sliced->objects.size(); ++i)
            if (i >= boards->objects.size())
                mismatched.push_back(sliced->objects[i]->id + " over no board");
            else if (boards->objects[i]->imagePath != sliced->objects[i]->imagePath)
                mismatched.push_back(sliced->objects[i]->id + " over " + boards->objects[i]->id);
        EXPECT_TRUE(mismatched.empty()) << mismatched.size() << " of " << sliced->objects.size()
                                        << " rounds deal slices over another picture, the first: " << mismatched.front();
    }
}

namespace {

// What a play may not change in the shared data: the order of the quiz data's sets and of their
// objects, and the catalogue sets' objects with their colour fields.
std::vector<std::string> sharedState(const std::string& quiz, const std::vector<std::string>& catalogueSets) {
    std::vector<std::string> state;
    if (auto* data = dataOf(quiz))
        for (auto& set : data->sets) {
            state.push_back("set " + set->id);
            for (const auto& object : set->objects) state.push_back(" " + object.objectId);
        }
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    for (const std::string& name : catalogueSets)
        if (auto* type = store->getSet(name))
            for (auto* o : type->objects) state.push_back(name + " " + o->id + " " + o->colorName + o->colorCode + o->colorValue);
    return state;
}

struct SharedData {
    std::string quizName;
    std::vector<std::string> catalogueSets;
};

void PrintTo(const SharedData& row, std::ostream* os) { *os << row.quizName; }

class MatchingSharedData : public ::testing::TestWithParam<SharedData> {};

}  // namespace

TEST_P(MatchingSharedData, APlayShufflesItsOwnCopies) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const SharedData& row = GetParam();
    GameSession s("");
    ASSERT_TRUE(s.started());
    const auto before = sharedState(row.quizName, row.catalogueSets);
    ASSERT_GT(before.size(), 2u) << "fixture";
    QvApp::Services::Navigator::navigateToUri(quizLink(row.quizName));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == row.quizName; }, 5.0f));
    s.wait(0.5f);
    EXPECT_EQ(sharedState(row.quizName, row.catalogueSets), before);
}

INSTANTIATE_TEST_SUITE_P(Matching, MatchingSharedData,
                         ::testing::Values(SharedData{"MatchTheShadow", {"fruit_set1", "animal_set1", "vehicle_set1", "toy_set1"}},
                                           SharedData{"MatchItemsGridV2Quiz", {"match_grid_set1", "alphabet_set28"}},
                                           SharedData{"VerticalMatchQuiz", {"english_set1"}},
                                           SharedData{"CaterpillarMatchQuiz", {"caterpillar_color_set1", "caterpillar_color_set2"}}),
                         [](const ::testing::TestParamInfo<SharedData>& info) { return info.param.quizName; });

}  // namespace curiola::games
