// The data rules of the word, phonics, rhyme and colour-naming quizzes on small fixtures: the
// crossword's three crossing words (or none), the jigsaw's whole-picture test, the rhyme and ending
// pickers on pools without partners, the sight-word reader and the sight-word quiz on too few words,
// the two gardens' item places, and the shared question of an asked value on the shipped pack.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "resources/ResourceLoader.h"
#include "../../../TessaryTestSupport.h"
#include "data/CSJsonDictionary.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "framework/QuizManager.h"
#include "games/literacy/AlienColorMatchQuiz.h"
#include "games/literacy/BasicCrossWordQuiz.h"
#include "games/literacy/ColorFunQuiz.h"
#include "games/literacy/HelloPhoneticsQuiz.h"
#include "games/literacy/JigsawWordQuiz.h"
#include "games/literacy/MonkeyQuiz.h"
#include "games/literacy/RhymingObjectsQuiz.h"
#include "games/literacy/SightWordsQuiz.h"
#include "games/literacy/StarPaintQuiz.h"
#include "games/literacy/WordQuizSupport.h"
#include "games/literacy/WordRecognitionQuiz.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "storage/UserDatabase.h"
#include "utils/Utilities.h"

using cocos2d::Vec2;
using QvApp::Schema::RealWorldObjectSchema;
using namespace QvApp::Quiz;

namespace {

// English words as the catalogue makes them: "english_<word>", first and last letter ids.
class Words {
public:
    std::vector<RealWorldObjectSchema*> make(const std::vector<std::string>& words, const std::string& kind = "english") {
        std::vector<RealWorldObjectSchema*> out;
        for (const auto& w : words) {
            auto o = std::make_unique<RealWorldObjectSchema>();
            o->id = "words_" + w;
            o->name = kind + "_" + w;
            o->alphabet = "alphabet_" + w.substr(0, 1);
            o->endAlphabet = "alphabet_" + w.substr(w.size() - 1);
            out.push_back(o.get());
            _owned.push_back(std::move(o));
        }
        return out;
    }
    static std::vector<std::string> names(const std::vector<RealWorldObjectSchema*>& objects) {
        std::vector<std::string> out;
        for (auto* o : objects) out.push_back(o->name.substr(o->name.find('_') + 1));
        return out;
    }

private:
    std::vector<std::unique_ptr<RealWorldObjectSchema>> _owned;
};

using Names = std::vector<std::string>;

}  // namespace

TEST(BasicCrossWordRules, ThreeCrossingWordsOrNone) {
    struct Row {
        Names pool;
        Names want;  // across, first down, second down; empty: no question
    };
    const std::vector<Row> rows = {
        {{"cat", "cup", "hat"}, {"cat", "cup", "hat"}},
        {{"dog", "cat", "cup", "hat"}, {"cat", "cup", "hat"}},  // "dog" has no partner: the next word
        {{"cat", "dog", "sun"}, {}},                            // no partner at all
        {{"cat", "cup", "cut"}, {}},                            // partners, but no second down word of another letter
        {{"frog", "fig", "fox", "dig"}, {"fig", "fox", "dig"}}, // four letters never become a word
        {{}, {}},
    };
    for (const Row& r : rows) {
        Words words;
        const auto chosen = BasicCrossWordQuiz::chooseWords(words.make(r.pool));
        EXPECT_EQ(Words::names(chosen), r.want) << ::testing::PrintToString(r.pool);
    }
}

TEST(BasicCrossWordRules, StripLettersArePairwiseDifferent) {
    Words words;
    const auto pool = words.make({"cat", "cup", "hat", "hen", "dog", "sun", "sea"});
    const auto chosen = BasicCrossWordQuiz::chooseWords(pool);
    ASSERT_EQ(chosen.size(), 3u);
    const auto strip = BasicCrossWordQuiz::chooseStripLetters(pool, chosen);
    ASSERT_EQ(strip.size(), 4u);
    for (size_t i = 0; i < strip.size(); ++i)
        for (size_t j = i + 1; j < strip.size(); ++j) EXPECT_NE(strip[i]->alphabet, strip[j]->alphabet);
    EXPECT_NE(std::find(strip.begin(), strip.end(), chosen[0]), strip.end()) << "the across word's letter";
    EXPECT_NE(std::find(strip.begin(), strip.end(), chosen[2]), strip.end()) << "the second down word's letter";
    EXPECT_EQ(std::find(strip.begin(), strip.end(), chosen[1]), strip.end()) << "the first down word shares it";
    // Too few first letters: fewer tiles.
    Words few;
    const auto small = few.make({"cat", "cup", "hat"});
    EXPECT_EQ(BasicCrossWordQuiz::chooseStripLetters(small, BasicCrossWordQuiz::chooseWords(small)).size(), 2u);
}

TEST(JigsawWordRules, WholeOnlyWhenEverySliceRestsInItsOwnSlot) {
    const std::vector<Vec2> slots = {Vec2(100.5f, 50), Vec2(170.5f, 50), Vec2(240.5f, 50)};
    struct Row {
        const char* what;
        std::vector<std::pair<int, Vec2>> tiles;
        bool whole;
    };
    const std::vector<Row> rows = {
        {"in order", {{0, slots[0]}, {1, slots[1]}, {2, slots[2]}}, true},
        {"two swapped", {{1, slots[0]}, {0, slots[1]}, {2, slots[2]}}, false},
        {"all moved round", {{2, slots[0]}, {0, slots[1]}, {1, slots[2]}}, false},
        {"half-point slots within a quarter point", {{0, Vec2(100.25f, 50)}, {1, Vec2(170.75f, 50.2f)}, {2, slots[2]}}, true},
        {"a slice more than half a point off", {{0, Vec2(101.1f, 50)}, {1, slots[1]}, {2, slots[2]}}, false},
        {"a tile of no slice", {{-1, slots[0]}, {1, slots[1]}, {2, slots[2]}}, false},
        {"no tiles", {}, false},
    };
    for (const Row& r : rows) EXPECT_EQ(JigsawWordQuiz::isPictureWhole(r.tiles, slots), r.whole) << r.what;
}

// The slices' colour has five digits: it reads as white.
TEST(JigsawWordRules, FiveDigitSliceColourIsWhite) {
    EXPECT_EQ(QvApp::Common::Utilities::parseHexColor("fffff"), cocos2d::Color3B(255, 255, 255));
}

TEST(JigsawWordRules, OnlyWordsOfAtMostThreeLetters) {
    Words words;
    const auto chosen = JigsawWordQuiz::chooseShortWords(words.make({"cat", "frog", "ox", "duck", "sun"}, "name"));
    EXPECT_EQ(Words::names(chosen), (Names{"cat", "ox", "sun"}));
}

TEST(RhymingObjectsRules, CardFirstPartnersAndOthersAndNothingBeyondThePool) {
    struct Row {
        Names pool;  // already shuffled: the first is the card
        Names groups;
        size_t options;  // buttons before the card
        int rhymes;      // buttons that rhyme with the card
    };
    const std::vector<Row> rows = {
        {{"cat", "hat", "dog", "bat", "log", "bee"}, {"at", "at", "og", "at", "og", "ee"}, 4, 2},
        // Only one other rhyme in the pool: "log" would pair with "dog", so one other button.
        {{"cat", "hat", "dog", "bat", "log"}, {"at", "at", "og", "at", "og"}, 3, 2},
        {{"cat", "dog", "bee", "car", "hat"}, {"at", "og", "ee", "ar", "at"}, 4, 1},  // one partner: one more object
        // "log" rhymes with "dog", already a button: no more object.
        {{"cat", "dog", "log", "bee", "hat"}, {"at", "og", "og", "ee", "at"}, 3, 1},
        // "cat" would make a second rhyming pair with "hat": the walk passes it for "bee".
        {{"log", "frog", "dog", "hat", "cat", "bee"}, {"og", "og", "og", "at", "at", "ee"}, 4, 2},
        {{"cat", "hat", "bat", "rat"}, {"at", "at", "at", "at"}, 2, 2},              // no other object: nothing added
        {{"cat", "dog"}, {"at", "og"}, 1, 0},                                         // the walk reached the end
        {{"cat"}, {"at"}, 0, 0},
    };
    for (const Row& r : rows) {
        Words words;
        auto pool = words.make(r.pool, "rhyming");
        for (size_t i = 0; i < pool.size(); ++i) pool[i]->rhymeGroup = r.groups[i];
        const auto chosen = RhymingObjectsQuiz::chooseObjects(pool);
        ASSERT_EQ(chosen.size(), r.options + 1) << ::testing::PrintToString(r.pool);
        EXPECT_EQ(chosen.back(), pool.front()) << "the card comes last";
        int rhymes = 0;
        std::set<std::string> otherGroups;
        for (size_t i = 0; i + 1 < chosen.size(); ++i) {
            EXPECT_NE(chosen[i], pool.front()) << "the card is no button";
            if (chosen[i]->rhymeGroup == pool.front()->rhymeGroup)
                ++rhymes;
            else
                EXPECT_TRUE(otherGroups.insert(chosen[i]->rhymeGroup).second)
                    << "a second rhyming pair: " << ::testing::PrintToString(r.pool);
        }
        EXPECT_EQ(rhymes, r.rhymes) << ::testing::PrintToString(r.pool);
    }
}

TEST(WordRecognitionRules, FourWordsAroundAnEndingOrNone) {
    struct Row {
        Names pool;
        bool four;
    };
    const std::vector<Row> rows = {
        {{"cat", "hat", "dog", "sun"}, true},
        {{"cat", "dog", "sun", "bee"}, false},  // no word shares an ending
        {{"cat", "hat"}, false},                // a pair but no other word
        {{"a", "i", "o"}, false},               // one letter: no ending at all
        {{"frog", "clog", "dog"}, false},       // four letters are passed over; "dog" has no partner of its length
        {{}, false},
    };
    for (const Row& r : rows) {
        Words words;
        std::string ending;
        const auto chosen = WordRecognitionQuiz::pickWords(words.make(r.pool), ending);
        EXPECT_EQ(chosen.size() == 4, r.four) << ::testing::PrintToString(r.pool);
        if (!r.four) continue;
        EXPECT_EQ(ending, "at");
        int withEnding = 0;
        for (auto* o : chosen) withEnding += o->name.size() >= 2 && o->name.substr(o->name.size() - 2) == "at";
        EXPECT_EQ(withEnding, 2);
    }
}

TEST(ColorFunRules, BothGardensPlaceTheirItems) {
    const auto clouds = ColorFunQuiz::itemPositions("rws165_1", 568);
    const auto cans = ColorFunQuiz::itemPositions("rws165_2", 568);
    EXPECT_EQ(clouds, (std::vector<Vec2>{Vec2(144, 225), Vec2(284, 225), Vec2(424, 225)}));
    EXPECT_EQ(cans, (std::vector<Vec2>{Vec2(144, 225), Vec2(314, 225), Vec2(484, 225)}));
}

// ---- the sight-word file and quiz

namespace {

std::unique_ptr<std::vector<SightWord>> readSightWords(const std::string& json) {
    QvApp::Services::CSJsonDictionary root;
    EXPECT_TRUE(root.initWithDescription(json)) << json;
    return std::unique_ptr<std::vector<SightWord>>(static_cast<std::vector<SightWord>*>(parseSightWords(root)));
}

std::string sightWordsJson(int n) {
    std::string json = "{\"sightWords\":[";
    for (int i = 0; i < n; ++i)
        json += std::string(i ? "," : "") + "{\"word\":\"w" + std::to_string(i) +
                "\",\"category\":\"kitchen\",\"color\":\"ffb3ba\"}";
    return json + "]}";
}

}  // namespace

TEST(SightWordsReader, ReadsEveryEntryWithAWord) {
    EXPECT_EQ(readSightWords(sightWordsJson(0))->size(), 0u);
    EXPECT_EQ(readSightWords(sightWordsJson(2))->size(), 2u);
    const auto three = readSightWords(sightWordsJson(3));
    ASSERT_EQ(three->size(), 3u);
    EXPECT_EQ((*three)[2].word, "w2");
    EXPECT_EQ((*three)[2].category, "kitchen");
    EXPECT_EQ((*three)[2].color, "ffb3ba");
    EXPECT_EQ(readSightWords("{}")->size(), 0u);
    const auto holes = readSightWords(R"({"sightWords":[{"word":"the"},{"category":"park"},{"word":""},7,{"word":"and","color":3}]})");
    EXPECT_EQ(holes->size(), 2u) << "entries without a word are left out";
}

// The quizzes on the design-size stage, with data files of the test's own in front of the pack.
class WordQuizStageTest : public ::testing::Test, protected curiola::test::OffscreenStage {
public:
    void SetUp() override {
        const cocos2d::Size design(568, 320);
        ASSERT_NO_FATAL_FAILURE(startStage("sight-words", design, design, cocos2d::ResolutionPolicy::EXACT_FIT));
        std::string tmpl = (std::filesystem::temp_directory_path() / "sight-words-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        std::filesystem::create_directories(folder + "/json/objectMeta");
        ASSERT_TRUE(curiola::test::searchResourcePack("json/quiz/SightWordsQuiz.json", {folder + "/"}));
        cocos2d::FileUtils::getInstance()->setWritablePath(folder + "/");
        QvApp::Storage::UserDatabase::getInstance()->close();
        cocos2d::setLogSink([this](const std::string& line) { lines.push_back(line); });
        QvApp::Common::Utilities::setRandomSeed(3);
    }
    void TearDown() override {
        cocos2d::setLogSink(nullptr);
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        director->reset();
        QvApp::Storage::UserDatabase::getInstance()->close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void writeWords(int n) { std::ofstream(folder + "/json/objectMeta/sight_words_set1.json") << sightWordsJson(n); }
    template <class Quiz>
    Quiz* openQuiz(const std::string& name) {
        auto* quiz = Quiz::create();
        if (!quiz) return nullptr;
        scene->addChild(quiz);
        launch.quizName = name;
        launch.complexity = "low";
        initResult = quiz->init(&launch);
        return quiz;
    }
    bool open() {
        auto* quiz = SightWordsQuiz::create();
        if (!quiz) return false;
        scene->addChild(quiz);
        launch.quizName = "SightWordsQuiz";
        launch.complexity = "low";
        const bool ok = quiz->init(&launch);
        opened = quiz;
        return ok;
    }
    bool logged(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::string folder;
    std::vector<std::string> lines;
    QuizLaunchInfo launch;
    SightWordsQuiz* opened = nullptr;
    bool initResult = false;
};

TEST_F(WordQuizStageTest, TooFewWordsOrNoFileIsSkipped) {
    struct Row {
        int words;  // -1: no file of the test's own, an empty word list instead of the pack's
        bool plays;
    };
    for (const Row r : {Row{0, false}, Row{2, false}, Row{3, true}}) {
        lines.clear();
        writeWords(r.words);
        EXPECT_EQ(open(), r.plays) << r.words << " words";
        EXPECT_EQ(logged("cannot build its question"), !r.plays) << r.words << " words";
        if (r.plays) {
            // The bubble's word is one of the three plate words; exactly one cupcake is the answer.
            int answers = 0;
            for (int i = 0; i < 3; ++i) {
                auto* cake = QvApp::Common::DomUtils::querySelector(opened, "cake_" + std::to_string(i));
                ASSERT_NE(cake, nullptr);
                answers += AttributeBasedQuizLayer::getSchema(cake)->isSolution;
            }
            EXPECT_EQ(answers, 1);
        }
        if (opened) opened->removeFromParent();
        opened = nullptr;
        step();
    }
}

TEST_F(WordQuizStageTest, MalformedWordFileIsSkipped) {
    std::ofstream(folder + "/json/objectMeta/sight_words_set1.json") << "{\"sightWords\": [";
    EXPECT_FALSE(open());
    EXPECT_TRUE(logged("cannot build its question"));
}

// The alien quiz's question builder, shared with the shape quiz: the asked value's text fills both
// the question and the question audio's template.
TEST_F(WordQuizStageTest, ValueQuestionFillsTextAndAudioWithTheAskedValue) {
    QuizSet set;
    set.bgImg = "common/backgrounds/words/space.png";
    set.question = "question_alien_color";
    set.bgMusic = "question_alien_color_{0}";
    set.qsBgColor = "3a86ff";
    const std::string blue = QvApp::Common::ResourceLoader::getInstance()->getLocString("color_blue");
    std::unique_ptr<QvApp::Schema::AttributeQuizSchema> quiz(createSetQuestionSchema(set, blue));
    EXPECT_EQ(quiz->backgroundUri, set.bgImg);
    EXPECT_EQ(quiz->questionText, "Tap the Blue aliens");
    EXPECT_EQ(quiz->questionBarColor, "3a86ff");
    EXPECT_NE(quiz->questionAudio.find("question_alien_color_Blue"), std::string::npos) << quiz->questionAudio;
    EXPECT_TRUE(quiz->spriteSchemas.empty());
}

// The half-open draws: three to five objects, one colour of the first six, never violet.
TEST_F(WordQuizStageTest, StarPaintDrawsThreeToFiveObjectsAndNeverViolet) {
    std::set<int> counts;
    std::set<std::string> colours;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        QvApp::Common::Utilities::setRandomSeed(seed);
        auto* quiz = openQuiz<StarPaintQuiz>("StarPaintQuiz");
        ASSERT_NE(quiz, nullptr);
        ASSERT_TRUE(initResult);
        counts.insert(quiz->getObjectCount());
        colours.insert(quiz->getPaintColour());
        EXPECT_EQ(static_cast<int>(quiz->pendingSolutions.size()), quiz->getObjectCount()) << "every object is an answer";
        quiz->removeFromParent();
        step();
    }
    EXPECT_EQ(counts, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(colours.count("violet"), 0u);
    EXPECT_GE(colours.size(), 4u);
}

// Every round the shipped sets can deal: whichever object comes up as the card and however the rest
// fall, four buttons, two rhyming with the card, and two others that rhyme neither with the card nor
// with each other.
TEST_F(WordQuizStageTest, RhymingRoundsShowOnlyTheAskedPair) {
    QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->load(
        QvApp::RealWorld::RealWorldObjectMetaInfoStore::catalogueFile);
    QuizData* data = QuizManager::getInstance()->getQuizData("RhymingObjectsQuiz");
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->sets.empty());
    for (const auto& entry : data->sets) {
        ASSERT_NE(entry, nullptr);
        const QuizSet& set = *entry;
        const auto objects = objectsOfSet(set.objectSrc);
        ASSERT_GE(objects.size(), 5u) << set.id;
        for (size_t card = 0; card < objects.size(); ++card) {
            for (uint32_t seed = 1; seed <= 100; ++seed) {
                std::vector<RealWorldObjectSchema*> rest;
                for (size_t i = 0; i < objects.size(); ++i)
                    if (i != card) rest.push_back(objects[i]);
                std::mt19937 rng(seed);
                std::shuffle(rest.begin(), rest.end(), rng);
                std::vector<RealWorldObjectSchema*> pool = {objects[card]};
                pool.insert(pool.end(), rest.begin(), rest.end());
                const auto chosen = RhymingObjectsQuiz::chooseObjects(pool);
                std::string deal;
                for (auto* o : chosen) deal += o->name + " ";
                ASSERT_EQ(chosen.size(), 5u) << set.id << ": " << deal;
                int rhymes = 0;
                std::set<std::string> otherGroups;
                for (size_t i = 0; i + 1 < chosen.size(); ++i) {
                    if (chosen[i]->rhymeGroup == objects[card]->rhymeGroup)
                        ++rhymes;
                    else
                        EXPECT_TRUE(otherGroups.insert(chosen[i]->rhymeGroup).second)
                            << set.id << ": a second rhyming pair in " << deal;
                }
                EXPECT_EQ(rhymes, 2) << set.id << ": " << deal;
            }
        }
    }
}

// Shipped-looking quiz files whose data cannot make a question: each quiz logs one line naming the
// quiz and what is missing, and its init fails, so the controller skips it without a score.
TEST_F(WordQuizStageTest, QuizzesWithoutTheirDataAreSkipped) {
    std::filesystem::create_directories(folder + "/json/quiz");
    struct Row {
        std::string quiz;
        std::string set;  // the set entry of the quiz file; "" for a file without sets
        std::function<cocos2d::Node*(WordQuizStageTest&, const std::string&)> open;
    };
    auto opener = [](auto* tag) {
        using Quiz = std::remove_pointer_t<decltype(tag)>;
        return [](WordQuizStageTest& t, const std::string& name) -> cocos2d::Node* { return t.openQuiz<Quiz>(name); };
    };
    const std::string nothing = R"("objectSrc": "realworld_set_no_such_set")";
    const std::vector<Row> rows = {
        {"HelloPhoneticsQuiz", "{\"id\": \"a\", " + nothing + "}", opener((HelloPhoneticsQuiz*)nullptr)},
        {"StarPaintQuiz", "{\"id\": \"a\", " + nothing + "}", opener((StarPaintQuiz*)nullptr)},
        {"RhymingObjectsQuiz", "{\"id\": \"a\", " + nothing + "}", opener((RhymingObjectsQuiz*)nullptr)},
        {"AlienColorMatchQuiz", "{\"id\": \"a\", " + nothing + ", \"customKey1\": \"value\"}",
         opener((AlienColorMatchQuiz*)nullptr)},
        // Words that are no English words of three letters, or no short names.
        {"MonkeyQuiz", R"({"id": "a", "objectSrc": "realworld_set_name_set1", "customKey1": "alphabet_set19"})",
         opener((MonkeyQuiz*)nullptr)},
        {"JigsawWordQuiz", R"({"id": "a", "objectSrc": "realworld_set_english_set1"})", opener((JigsawWordQuiz*)nullptr)},
        {"BasicCrossWordQuiz", R"({"id": "a", "objectSrc": "realworld_set_name_set1", "customKey1": "alphabet_set19"})",
         opener((BasicCrossWordQuiz*)nullptr)},
        {"WordRecognitionQuiz", R"({"id": "a", "objectSrc": "RealWorldScene_138", "customKey1": "name_set1"})",
         opener((WordRecognitionQuiz*)nullptr)},
        // A scene without the truck, a garden without its seeds and rain.
        {"WordRecognitionQuiz", R"({"id": "a", "objectSrc": "RealWorldScene_165", "customKey1": "english_set1"})",
         opener((WordRecognitionQuiz*)nullptr)},
        {"ColorFunQuiz", R"({"id": "a", "bgImg": "potsprite://scene/?id=RealWorldScene_138"})", opener((ColorFunQuiz*)nullptr)},
        // No sets at all.
        {"ColorFunQuiz", "", opener((ColorFunQuiz*)nullptr)},
    };
    int file = 0;
    for (const Row& r : rows) {
        // Each row under a quiz name of its own (the quiz manager keeps what it read).
        const std::string name = r.quiz + "Fixture" + std::to_string(file++);
        std::ofstream(folder + "/json/quiz/" + name + ".json")
            << "{\"id\": \"" << name << "\", \"sets\": [" << r.set << "]}";
        lines.clear();
        cocos2d::Node* quiz = r.open(*this, name);
        ASSERT_NE(quiz, nullptr) << name;
        EXPECT_FALSE(initResult) << name << " " << r.set;
        EXPECT_TRUE(logged(r.set.empty() ? "has no sets" : "cannot build its question")) << name << " " << r.set;
        quiz->removeFromParent();
        step();
    }
}
