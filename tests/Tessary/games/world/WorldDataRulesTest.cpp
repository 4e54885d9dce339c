// The data rules of the world quizzes, each on a small fixture made from the shipped data: a quiz
// whose set names a missing object, set or scene node (or sets that cannot make a question) logs
// one line, is skipped and stores no score, and the program runs on.

#include <algorithm>
#include <functional>
#include <string>

#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::QuizSet;

// One row of the table: the quiz to open and the damage done to its loaded data just before.
struct WorldDataRule {
    // Becomes the test's name through the generator at the end, so it must be unique in the table
    // and hold only letters, digits and underscores.
    std::string name;
    std::string quizName;
    std::function<bool()> damage;  // changes the loaded data; false when the fixture could not be made
};

// googletest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const WorldDataRule& row, std::ostream* os) { *os << row.name; }

// Every set of the quiz changed by `edit`.
std::function<bool()> everySet(const std::string& quiz, std::function<void(QuizSet&)> edit) {
    // Captured by copy, because the returned function runs long after this call's arguments are
    // gone. The quiz data is looked up only then, when the program has started.
    return [quiz, edit] {
        auto* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData(quiz);
        // With nothing to edit the loop would change nothing, so this counts as a failed fixture
        // rather than a damaged quiz.
        if (!data || data->sets.empty()) return false;
        // No set is left whole, so the result doesn't hang on which one the quiz asks from.
        for (auto& set : data->sets) edit(*set);
        return true;
    };
}

// The scene without the node of that id.
std::function<bool()> sceneWithout(const std::string& scene, const std::string& id) {
    return [scene, id] {
        auto* s = QvApp::RealWorld::RealWorldSceneStore::getInstance()->getScene(scene);
        if (!s) return false;
        auto& objects = s->objects;
        const size_t before = objects.size();
        // Takes the matching pointers out of the scene's own list; the nodes they point to are not
        // deleted here.
        objects.erase(std::remove_if(objects.begin(), objects.end(), [&](auto* o) { return o->id == id; }), objects.end());
        // An id that matches nothing leaves the size alone: 12 nodes with one match give 11 < 12,
        // true, while a misspelt id gives 12 < 12, false, and the test stops at its fixture.
        return objects.size() < before;
    };
}

// Every set fills a face whose parts each say they go at its mouth: nothing for the eye holes.
bool faceWithoutEyes() {
    auto* parts = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet("face_parts_set1");
    if (!parts || parts->objects.empty()) return false;
    // Overwrites the property, or adds it where a part had none, so no part is left that names
    // another place.
    for (auto* part : parts->objects) part->properties["onFace"] = "mouth";
    // everySet only builds the function; the trailing call runs it at once, and its result becomes
    // this fixture's result.
    return everySet("FillShapeHolesQuiz", [](QuizSet& set) { set.objectSrc = "face_parts_set1"; })();
}

// Uses one quiz name both for the data to edit and for the link to open, so the two can't differ.
WorldDataRule rule(const char* name, const char* quiz, std::function<void(QuizSet&)> edit) {
    return WorldDataRule{name, quiz, everySet(quiz, std::move(edit))};
}

class WorldDataRules : public ::testing::TestWithParam<WorldDataRule> {};

}  // namespace

// The order matters: the session starts first so that there is data to change, the damage comes
// next, and only then is the quiz opened, so that it meets the damaged data.
TEST_P(WorldDataRules, TheQuizIsSkippedWithNoScore) {
    // The damage goes into data held by process-wide singletons and nothing here puts it back, so
    // it could reach a later row in the same process.
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const WorldDataRule& row = GetParam();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(row.damage()) << "fixture";
    QvApp::Services::Navigator::navigateToUri(quizLink(row.quizName));
    // Time for the quiz to open and be left again; checked at once, the name below could differ
    // merely because the quiz had not opened yet.
    s.wait(2.0f);
    EXPECT_NE(s.currentQuizName(), row.quizName) << "a question that cannot be played is not left open";
    EXPECT_FALSE(s.storedScore(row.quizName).has_value());
    ASSERT_TRUE(s.started()) << "the program runs on";
}

// Most rows edit the quiz's sets through rule(); those that damage a scene or the face parts build
// the struct directly. Some edits name a thing that doesn't exist, others a real set of the wrong
// kind.
INSTANTIATE_TEST_SUITE_P(
    World, WorldDataRules,
    ::testing::Values(
        rule("BodyPartsWithoutItsObject", "BodyPartsQuiz", [](QuizSet& set) { set.customKey1 = "no_such_object"; }),
        rule("BodyPartsWithoutItsParts", "BodyPartsQuiz", [](QuizSet& set) { set.objects.clear(); }),
        rule("BodyPartsWithAPartWithoutAWord", "BodyPartsQuiz",
             [](QuizSet& set) {
                 // Calling front() on an empty list is undefined, so a set without objects is
                 // passed over.
                 if (!set.objects.empty()) set.objects.front().objectId = "no_such_text";
             }),
        WorldDataRule{"FiveSensesWithoutAPlaceholder", "FiveSensesQuiz",
                      sceneWithout("RealWorldScene_195", "rws195_bubble_placeholder_3")},
        rule("FloatSinkWithoutTheOtherSet", "FloatSinkQuiz", [](QuizSet& set) { set.customKey1 = "no_such_set"; }),
        rule("HealthIsWealthWithoutUnhealthyFood", "HealthIsWealthQuiz", [](QuizSet& set) { set.customKey1 = "no_such_set"; }),
        rule("HomeSweetHomeWithoutHomes", "HomeSweetHomeQuiz", [](QuizSet& set) { set.customKey2 = "face_parts_set1"; }),
        rule("HomeSweetHomeWithoutAtHomePictures", "HomeSweetHomeQuiz", [](QuizSet& set) { set.customKey3 = "no_such_set"; }),
        rule("LifeCycleWithTooFewStages", "LifeCycleQuiz", [](QuizSet& set) { set.objectSrc = "body_pictures_set1"; }),
        rule("MumAndBabyWithoutBabies", "MumAndBabyQuiz", [](QuizSet& set) { set.customKey1 = "face_parts_set1"; }),
        rule("StatesOfMatterWithTwoSetsInTheState", "StatesOfMatterQuiz", [](QuizSet& set) { set.customKey1 = set.objectSrc; }),
        rule("StatesOfMatterWithNoSetInTheState", "StatesOfMatterQuiz", [](QuizSet& set) { set.type = "plasma"; }),
        WorldDataRule{"StatesOfMatterWithoutAPulley", "StatesOfMatterQuiz",
                      sceneWithout("RealWorldScene_151", "common/scenes/scene151/rws151_pulley_2")},
        rule("BuildRobotWithoutItsRobotFile", "BuildRobotQuiz", [](QuizSet& set) { set.id = "no_such_robot"; }),
        rule("BuildRobotWithoutAPieceForAHole", "BuildRobotQuiz", [](QuizSet& set) { set.objectSrc = "face_parts_set1"; }),
        rule("BuildTheToysWithoutItsScene", "BuildTheToysQuiz", [](QuizSet& set) { set.objectSrc = "RealWorldScene_279"; }),
        rule("BuildTheToysV2WithoutItsScene", "BuildTheToysQuizV2", [](QuizSet& set) { set.objectSrc = "RealWorldScene_279"; }),
        rule("FillShapeHolesWithoutAHolePath", "FillShapeHolesQuiz", [](QuizSet& set) { set.customKey2 = set.customKey1; }),
        WorldDataRule{"FillShapeHolesWithAFaceWithoutEyes", "FillShapeHolesQuiz", faceWithoutEyes},
        rule("ShapesMatchingWithoutAProperty", "ShapesMatchingQuiz", [](QuizSet& set) { set.customKey1.clear(); })),
    [](const ::testing::TestParamInfo<WorldDataRule>& info) { return info.param.name; });

}  // namespace curiola::games
