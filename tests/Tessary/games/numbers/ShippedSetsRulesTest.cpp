// The numbers family's shipped sets teach nothing untrue, read from the pack the program loads: the
// aquarium's sum ("Tap every fish ...") deals only fish, enough for the fuller tank, each drawn facing
// left as the quizzes that swim them reckon; the boxes' question ("Drag each fruit ...") names the
// kind of everything its set deals; a half is asked only of a number with a whole half; and every
// question and caption the ladybird says names the number asked and states a true half or double.

#include <cctype>
#include <string>
#include <vector>

#include "FacingWatch.h"
#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "games/numbers/HalvesAndDoublesQuiz.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::HalvesAndDoublesQuiz;

QvApp::Quiz::QuizData* shipped(const std::string& quiz) {
    return QvApp::Quiz::QuizManager::getInstance()->getQuizData(quiz);
}

// The numbers written in a text, in order ("The half of 8 is 4." -> 8, 4).
std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> found;
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        found.push_back(std::stoi(text.substr(i, end - i)));
        i = end;
    }
    return found;
}

}  // namespace

// The aquarium turns each fish to face the way it swims, and the comparison's bubbles turn theirs
// toward the big fish in the middle, both reckoning that every fish is drawn facing left.
TEST(AquariumShippedSets, EverySetDealsOnlyFishDrawnFacingLeftAndEnoughForTheFullerTank) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* catalogue = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    auto* data = shipped("AquariumNumberAddQuiz");
    ASSERT_TRUE(data && !data->sets.empty());
    for (const auto& set : data->sets) {
        auto* dealt = catalogue->getSetWithoutObjectIds(set->objectSrc, set->excludeObjectIds);
        ASSERT_NE(dealt, nullptr) << set->id;
        EXPECT_GE(dealt->objects.size(), 5u) << set->id << ": a tank holds up to five fish, each its own picture";
        for (auto* object : dealt->objects) {
            EXPECT_EQ(object->label, "fish") << set->id << ": " << object->id;
            EXPECT_EQ(recordedFacing(object->imagePath), "left") << set->id << ": " << object->imagePath;
        }
    }
    for (int n = 5; n <= 8; ++n) {
        const std::string bubbled = QvApp::Common::Utilities::format("sea_animal_set1_fish_{0}", n);
        EXPECT_EQ(recordedFacing(catalogue->getObjectProperty(bubbled, "imageUri")), "left") << "in a bubble: " << bubbled;
    }
}

TEST(NumberFunShippedSets, TheQuestionNamesTheKindOfEverythingTheSetDeals) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* data = shipped("NumberFunQuiz");
    ASSERT_TRUE(data && !data->sets.empty());
    for (const auto& set : data->sets) {
        std::string asked = QvApp::Common::ResourceLoader::getInstance()->getLocString(
            set->question.empty() ? data->question : set->question);
        for (auto& c : asked) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto* dealt = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSetWithoutObjectIds(
            set->objectSrc, set->excludeObjectIds);
        ASSERT_TRUE(dealt && !dealt->objects.empty()) << set->id;
        for (auto* object : dealt->objects)
            EXPECT_NE(asked.find(object->kind), std::string::npos)
                << set->id << ": \"" << asked << "\" deals " << object->id << ", a " << object->kind;
    }
}

TEST(HalvesAndDoublesShippedSets, EveryNumberAskedHasATrueQuestionAndCaption) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* data = shipped("HalvesAndDoublesQuiz");
    ASSERT_TRUE(data && !data->sets.empty());
    auto* texts = QvApp::Common::ResourceLoader::getInstance();
    for (const auto& set : data->sets) {
        const std::string type = set->type;
        ASSERT_TRUE(type == "half" || type == "double") << set->id;
        auto* numbers = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSetWithObjectIds(
            set->objectSrc, set->includeObjectIds);
        ASSERT_TRUE(numbers && !numbers->objects.empty()) << set->id;
        const std::string question = set->question.empty() ? data->question : set->question;
        for (auto* object : numbers->objects) {
            const int n = std::stoi(object->value);
            SCOPED_TRACE(set->id + ": the " + type + " of " + object->value);
            if (type == "half") {
                EXPECT_EQ(n % 2, 0) << "a half is asked of a number with a whole half";
            }
            EXPECT_GT(HalvesAndDoublesQuiz::spotCountFor(type, n), 0) << "the round can be played";
            const std::string asked = texts->getLocString(QvApp::Common::Utilities::format(question, type, object->value));
            const std::vector<int> inQuestion = numbersIn(asked);
            ASSERT_FALSE(inQuestion.empty()) << asked;
            EXPECT_EQ(inQuestion.front(), n) << asked;
            const std::string caption = texts->getLocString(HalvesAndDoublesQuiz::captionFor(type, n));
            const std::vector<int> said = numbersIn(caption);
            ASSERT_EQ(said.size(), 2u) << caption;
            EXPECT_EQ(said[0], n) << caption;
            if (type == "half") {
                EXPECT_EQ(2 * said[1], n) << caption;
            } else {
                EXPECT_EQ(said[1], 2 * n) << caption;
            }
        }
    }
}

}  // namespace curiola::games
