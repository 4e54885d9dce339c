// The data rules of the matching quizzes, each on a small fixture made from the shipped data: a
// round that cannot be built (no object with the called property, no sink, a peg set without the
// answer, fewer objects than the layout, no short words, an unknown layout) logs one line, is
// skipped and stores no score. And a play leaves the shared quiz data and catalogue as it found
// them: the quizzes shuffle their own copies.

#include <functional>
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
        DataRule{"VerticalMatchWithNoShortWords", "VerticalMatchQuiz", [](QuizSet& set) { set.objectSrc = "fruit_set1"; set.type = "fruit"; }}),
    [](const ::testing::TestParamInfo<DataRule>& info) { return info.param.name; });

}  // namespace curiola::games
