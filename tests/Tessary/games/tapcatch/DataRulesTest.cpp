// The data rules of the catching and scene quizzes, each on a small fixture made from the shipped
// data: a quiz whose round cannot be played (nothing to drop, a scene without its girl, its home
// wall or enough pumpkins, an empty object set) logs, is skipped and stores no score.

#include <algorithm>
#include <functional>
#include <string>

#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/RealWorldSceneSchema.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

struct DataRule {
    std::string name;
    std::string quizName;
    std::function<bool()> damage;  // changes the loaded data; false when the fixture could not be made
};

void PrintTo(const DataRule& row, std::ostream* os) { *os << row.name; }

QvApp::Quiz::QuizData* dataOf(const std::string& quiz) { return QvApp::Quiz::QuizManager::getInstance()->getQuizData(quiz); }

// Every set of the quiz changed by `edit`.
std::function<bool()> everySet(const std::string& quiz, std::function<void(QvApp::Quiz::QuizSet&)> edit) {
    return [quiz, edit] {
        auto* data = dataOf(quiz);
        if (!data || data->sets.empty()) return false;
        for (auto& set : data->sets) edit(*set);
        return true;
    };
}

// The scene keeps only the objects `keep` accepts.
std::function<bool()> sceneKeeping(const std::string& scene,
                                   std::function<bool(const QvApp::Schema::RealWorldSceneObjectSchema&)> keep) {
    return [scene, keep] {
        auto* s = QvApp::RealWorld::RealWorldSceneStore::getInstance()->getScene(scene);
        if (!s) return false;
        auto& objects = s->objects;
        objects.erase(std::remove_if(objects.begin(), objects.end(), [&](auto* o) { return !keep(*o); }), objects.end());
        return true;
    };
}

class CatchingDataRules : public ::testing::TestWithParam<DataRule> {};

}  // namespace

TEST_P(CatchingDataRules, TheQuizIsSkippedWithNoScore) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const DataRule& row = GetParam();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(row.damage()) << "fixture";
    QvApp::Services::Navigator::navigateToUri(quizLink(row.quizName));
    s.wait(2.0f);
    EXPECT_NE(s.currentQuizName(), row.quizName) << "a round that cannot be played is not left open";
    EXPECT_FALSE(s.storedScore(row.quizName).has_value());
    ASSERT_TRUE(s.started()) << "the program runs on";
}

INSTANTIATE_TEST_SUITE_P(
    TapCatch, CatchingDataRules,
    ::testing::Values(
        DataRule{"RainingFruitsWithNoObjects", "RainingFruitsQuiz",
                 everySet("RainingFruitsQuiz", [](QvApp::Quiz::QuizSet& set) { set.objectSrc = "no_such_set"; })},
        DataRule{"UnderwaterCatchWithAnEmptySet", "UnderwaterCatchQuiz",
                 everySet("UnderwaterCatchQuiz", [](QvApp::Quiz::QuizSet& set) { set.objectSrc = "no_such_set"; })},
        DataRule{"BubbleCatchInASceneWithoutItsGirl", "BubbleCatchQuiz",
                 everySet("BubbleCatchQuiz",
                          [](QvApp::Quiz::QuizSet& set) { set.bgImg = "potsprite://scene/?id=RealWorldScene_163"; })},
        DataRule{"SeaWonderWithoutAHomeWall", "SeaWonderQuiz",
                 sceneKeeping("RealWorldScene_163", [](const auto& o) { return o.id != "rws163_home_outer_wall"; })},
        DataRule{"HalloweenWithSevenPumpkins", "HalloweenQuiz",
                 [] {
                     auto* s = QvApp::RealWorld::RealWorldSceneStore::getInstance()->getScene("RealWorldScene_halloween_1");
                     if (!s || s->objects.size() < 8) return false;
                     s->objects.resize(7);
                     return true;
                 }},
        DataRule{"HideAndSeekInASceneWithNoSeeker", "HideAndSeekQuiz",
                 [] {
                     return sceneKeeping("RealWorldScene_169", [](const auto& o) { return o.kindName != "monkey"; })() &&
                            sceneKeeping("RealWorldScene_206", [](const auto& o) { return o.kindName != "gnome"; })();
                 }}),
    [](const ::testing::TestParamInfo<DataRule>& info) { return info.param.name; });

}  // namespace curiola::games
