// The data rules of the catching and scene quizzes, each on a small fixture made from the shipped
// data: a quiz whose round cannot be played (nothing to drop, a scene without its girl, its home
// wall or enough pumpkins, an empty object set) logs, is skipped and stores no score. And the
// shipped sets themselves: a round whose question names a kind (fish, toys, vegetables...) deals
// only things of that kind, a bingo round's cards of other themes are clearly not of its theme, a
// hungry-frog round's question names the animal its scene shows catching the bugs, and the festive
// scene's question asks for everything the round waits for.

#include <algorithm>
#include <cctype>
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
#include "resources/ResourceLoader.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "services/Navigator.h"
#include "utils/Url.h"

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

namespace {

// What a five-year-old names as each kind a question asks for (by the catalogue's type name), by
// the word the game says for the thing: a crab, a squid or a shrimp is no fish, a guitar or a
// trumpet no toy.
const std::map<std::string, std::set<std::string>>& kindWords() {
    static const std::map<std::string, std::set<std::string>> words = {
        {"fish", {"fish", "goldfish", "bluefish", "pufferfish", "shark", "tropical fish"}},
        {"sea_animal", {"fish", "octopus", "crab", "whale", "dolphin", "shark", "shrimp", "squid", "seal", "turtle",
                        "starfish", "jellyfish", "seahorse"}},
        {"fruit", {"apple", "banana", "grapes", "orange", "strawberry", "cherry", "pear", "pineapple", "watermelon",
                   "lemon", "peach", "mango", "kiwi", "coconut", "avocado", "blueberry"}},
        {"vegetable", {"carrot", "broccoli", "corn", "tomato", "potato", "eggplant", "cucumber", "pepper", "onion",
                       "garlic", "mushroom", "peas"}},
        {"animal", {"dog", "cat", "cow", "horse", "pig", "sheep", "goat", "lion", "tiger", "elephant", "monkey",
                    "giraffe", "zebra", "rabbit", "mouse", "bear", "fox", "kitten", "reindeer", "camel", "kangaroo",
                    "panda", "frog", "turtle"}},
        {"vehicle", {"car", "bus", "train", "bicycle", "truck", "tractor", "airplane", "helicopter", "rocket", "ship",
                     "boat", "fire truck", "ambulance", "police car"}},
        {"toy", {"ball", "teddy bear", "kite", "doll", "balloon", "yo-yo", "blocks", "puzzle", "robot", "dice"}},
        {"clothes", {"shirt", "dress", "jeans", "hat", "cap", "socks", "shoe", "boot", "scarf", "gloves"}},
    };
    return words;
}

// The things a round of `set` deals: its catalogue set less the objects the set leaves out.
std::vector<QvApp::Schema::RealWorldObjectSchema*> dealtFrom(const QvApp::Quiz::QuizSet& set) {
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    auto* type = set.excludeObjectIds.empty() ? store->getSet(set.objectSrc)
                                              : store->getSetWithoutObjectIds(set.objectSrc, set.excludeObjectIds);
    return type ? type->objects : std::vector<QvApp::Schema::RealWorldObjectSchema*>{};
}

const QvApp::Quiz::QuizSet* setOf(const std::string& quiz, const std::string& setId) {
    if (auto* data = dataOf(quiz))
        for (auto& set : data->sets)
            if (set && set->id == setId) return set.get();
    return nullptr;
}

struct NamedKind {
    std::string quiz;
    std::string setId;
    std::string kind;  // what the round's question names, as the catalogue types it
};

}  // namespace

TEST(CatchingSets, ARoundThatNamesAKindDealsOnlyThatKind) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    const NamedKind rounds[] = {
        {"UnderwaterCatchQuiz", "rws135", "fish"},          // "Catch ten fish!"
        {"UnderwaterCatchQuiz", "rws134", "sea_animal"},    // "Tap a sea animal and she will fish it out!"
        {"RainingFruitsQuiz", "fruits", "fruit"},           // "Move the girl and catch ten fruits!"
        {"RainingFruitsQuiz", "vegetables", "vegetable"},   // "... catch ten vegetables!"
        {"HangingFruitsQuiz", "fruit_pick", "fruit"},       // "Tap a fruit and she will pick it!"
        {"HangingFruitsQuiz", "fruit_count", "fruit"},      // "Pick the fruits and count them!"
        {"FlyingShapesQuiz", "fruits", "fruit"},            // "Tap a fruit and she will catch it!"
        {"ThemeBingoQuiz", "fruits", "fruit"},              // "Tap all the fruits!"
        {"ThemeBingoQuiz", "animals", "animal"},
        {"ThemeBingoQuiz", "vehicles", "vehicle"},
        {"ThemeBingoQuiz", "clothes", "clothes"},
        {"ThemeBingoQuiz", "toys", "toy"},
    };
    for (const NamedKind& round : rounds) {
        SCOPED_TRACE(round.quiz + " set " + round.setId);
        const QvApp::Quiz::QuizSet* set = setOf(round.quiz, round.setId);
        if (!set) {
            ADD_FAILURE() << "no such set";
            continue;
        }
        const auto objects = dealtFrom(*set);
        EXPECT_FALSE(objects.empty());
        const auto& words = kindWords().at(round.kind);
        for (auto* object : objects)
            EXPECT_TRUE(words.count(object->label)) << object->id << " (\"" << object->label << "\") is no " << round.kind;
    }
}

// A bingo round shows six cards of its theme and one card from each of the first three other
// themes of the file. Those three must be clearly not of the round's theme: no thing of its kind
// (a bird in an animal round), and no kind a child takes for it (a toy car is a toy, a teddy bear
// an animal to a child).
TEST(CatchingSets, EveryBingoRoundsOtherCardsAreClearlyNotOfItsTheme) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    const std::map<std::string, std::set<std::string>> takenFor = {
        {"toy", {"vehicle"}},
        {"animal", {"toy", "bird", "insect", "sea_animal", "fish"}},
        {"fruit", {"vegetable", "food"}},
        {"vegetable", {"fruit", "food"}},
        {"clothes", {"toy"}},
    };
    auto* data = dataOf("ThemeBingoQuiz");
    ASSERT_NE(data, nullptr);
    ASSERT_GE(data->sets.size(), 4u) << "a theme and three others";
    for (size_t i = 0; i < data->sets.size(); ++i) {
        const QvApp::Quiz::QuizSet& theme = *data->sets[i];
        SCOPED_TRACE("the " + theme.id + " round");
        ASSERT_TRUE(kindWords().count(theme.type)) << "a theme of unknown kind " << theme.type;
        const auto& words = kindWords().at(theme.type);
        const auto lookAlikes = takenFor.count(theme.type) ? takenFor.at(theme.type) : std::set<std::string>{};
        int others = 0;
        for (size_t j = 0; j < data->sets.size() && others < 3; ++j) {
            if (j == i) continue;
            ++others;
            const QvApp::Quiz::QuizSet& other = *data->sets[j];
            EXPECT_NE(other.type, theme.type) << other.id;
            EXPECT_FALSE(lookAlikes.count(other.type)) << "its " << other.id << " card could be taken for one of the " << theme.id;
            for (auto* object : dealtFrom(other))
                EXPECT_FALSE(words.count(object->label)) << "its " << other.id << " card " << object->id << " is one of the " << theme.id;
        }
    }
}


namespace {

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The words of a text, lower case, without its punctuation.
std::set<std::string> wordsOf(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (char c : lowered(text) + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

}  // namespace

// A hungry-frog round asks the child to feed the animal the scene shows at the bottom: the question
// names that animal, a lizard as a lizard and a frog as a frog, never the other. Its bugs are drawn
// from a few colours, so a round often deals one bug of the asked colour, often several: the
// question asks for them in words that read right for one as for many ("every red bug").
TEST(CatchingSets, TheHungryFrogQuestionNamesTheAnimalThatCatches) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    const std::set<std::string> catchers = {"frog", "lizard"};
    auto* data = dataOf("HungryFrogQuiz");
    ASSERT_TRUE(data && !data->sets.empty());
    auto* texts = QvApp::Common::ResourceLoader::getInstance();
    auto* scenes = QvApp::RealWorld::RealWorldSceneStore::getInstance();
    std::set<std::string> seen;
    for (const auto& set : data->sets) {
        SCOPED_TRACE("set " + set->id);
        auto* scene = scenes->getScene(QvApp::Common::Url(set->bgImg).getParam("id"));
        ASSERT_NE(scene, nullptr) << set->bgImg;
        auto* catcher = scenes->getSceneObjectById(scene->objects, set->customKey2);
        ASSERT_NE(catcher, nullptr) << "no " << set->customKey2 << " in " << scene->id;
        ASSERT_TRUE(catchers.count(catcher->kindName)) << set->customKey2 << " shows a " << catcher->kindName;
        seen.insert(catcher->kindName);
        const auto bugs = dealtFrom(*set);
        ASSERT_FALSE(bugs.empty());
        for (auto* bug : bugs) {
            const std::string value =
                QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObjectProperty(bug, set->customKey1);
            const std::string asked = texts->format(texts->getLocString(set->question), texts->getLocString(value));
            SCOPED_TRACE("\"" + asked + "\"");
            const std::set<std::string> words = wordsOf(asked);
            for (const std::string& animal : catchers)
                EXPECT_EQ(words.count(animal), animal == catcher->kindName ? 1u : 0u)
                    << "the " << catcher->kindName << " catches the bugs";
            EXPECT_TRUE(words.count(lowered(texts->getLocString(value)))) << "the question names the colour";
            EXPECT_FALSE(words.count("bugs")) << "one bug of the colour may be dealt";
        }
    }
    EXPECT_EQ(seen, catchers) << "the rounds show both animals";
}

// The festive scene's round ends when every light is on and every cookie awake: each round's
// question asks for both, the lights (or the shapes they show) and the cookies, so a child who does
// what it says finishes the round.
TEST(CatchingSets, TheFestiveSceneQuestionAsksForEverythingThatEndsTheRound) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* data = dataOf("ThemesInteractionQuiz");
    ASSERT_TRUE(data && !data->sets.empty());
    auto* texts = QvApp::Common::ResourceLoader::getInstance();
    auto* scenes = QvApp::RealWorld::RealWorldSceneStore::getInstance();
    for (const auto& set : data->sets) {
        SCOPED_TRACE("set " + set->id);
        auto* scene = scenes->getScene(QvApp::Common::Url(set->bgImg).getParam("id"));
        ASSERT_NE(scene, nullptr) << set->bgImg;
        const std::set<std::string> words = wordsOf(texts->getLocString(set->question));
        SCOPED_TRACE("\"" + texts->getLocString(set->question) + "\"");
        const std::pair<const char*, const char*> kinds[] = {{"rws199_light_", set->type == "shape" ? "shapes" : "lights"},
                                                             {"rws199_cookie_disable_", "cookies"}};
        for (const auto& [prefix, named] : kinds) {
            bool toTap = false;
            for (auto* object : scenes->getSceneObjectsMatchingId(scene->objects, prefix))
                toTap = toTap || object->solutionMark == "solution" || object->solutionMark == "solution_2";
            if (toTap) {
                EXPECT_TRUE(words.count(named)) << "the round ends only when the " << named << " are tapped";
            }
        }
    }
}

}  // namespace curiola::games
