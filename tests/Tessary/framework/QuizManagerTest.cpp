/*
 * Drives the quiz manager against JSON files and a user store in a temporary folder, and checks
 * the catalogue, question data, score record, stickers and praise it produces. The fixture writes
 * default files and loads the object catalogue; a test then replaces files or stored keys and
 * calls manager(), which initialises the shared manager again. Whatever a test wants the manager
 * to read at start must therefore be in place before that call. A second call plays the part of
 * the next run of the app, so stored results can be followed across it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "framework/QuizManager.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "services/AppManager.h"
#include "storage/DataStore.h"

using QvApp::Quiz::AppScoreRecord;
using QvApp::Quiz::QuizInfo;
using QvApp::Quiz::QuizManager;
namespace Storage = QvApp::Storage;

namespace {

// Beta appears twice with different names, to show which entry wins, and Gamma has nothing but an
// id, to show that the other fields are optional.
const char* const kInfoStore = R"({"quizList": [
    {"id": "Alpha", "name": "First", "titleId": "t_alpha", "complexity": "low", "minage": 3, "maxage": 6},
    {"id": "Beta", "name": "Old"},
    {"id": "Gamma"},
    {"id": "Beta", "name": "New", "maxage": 9}
]})";

// Lists Gamma before Alpha, the reverse of the store's order, so a test can tell whose order the
// catalogue keeps. NotInStore has no entry in the store, and Beta is left out here although the
// store has it.
const char* const kSupported = R"({"quizList": [
    {"id": "Gamma", "sets": ["b", "a"], "setIndex": 2, "nCompleted": 4, "nSkipped": 1, "networkConstraint": true},
    {"id": "NotInStore"},
    {"id": "Alpha"}
]})";

// Small sets with a purpose: animal and bird have pictures to earn, candy is empty, bg supplies
// the backgrounds, and fruit feeds the question data. The fractional size of fruit_apple shows how
// sizes are turned into whole numbers.
const char* const kStickerCatalogue = R"({"objects": {
    "sticker_animal_set0_cat": {"id": "sticker_animal_set0_cat", "imagePath": "app/stickers/cat.png"},
    "sticker_animal_set0_dog": {"id": "sticker_animal_set0_dog", "imagePath": "app/stickers/dog.png"},
    "sticker_bird_set0_owl": {"id": "sticker_bird_set0_owl", "imagePath": "app/stickers/owl.png"},
    "sticker_bg_0": {"id": "sticker_bg_0", "imagePath": "app/stickers/bg0.png"},
    "sticker_bg_1": {"id": "sticker_bg_1", "imagePath": "app/stickers/bg1.png"},
    "fruit_apple": {"id": "fruit_apple", "audioId": "a_apple", "imagePath": "app/apple.png", "width": 40.7, "height": 30.2,
                    "properties": {"taste": "sweet"}},
    "fruit_pear": {"id": "fruit_pear", "imagePath": "app/pear.png"},
    "fruit_plum": {"id": "fruit_plum", "imagePath": "app/plum.png"}},
  "sets": {
    "sticker_animal_set0": {"objects": ["sticker_animal_set0_cat", "sticker_animal_set0_dog"]},
    "sticker_bird_set0": {"objects": ["sticker_bird_set0_owl"]},
    "sticker_candy_set0": {"objects": []},
    "sticker_bg_set0": {"objects": ["sticker_bg_0", "sticker_bg_1"]},
    "fruit_set0": {"objects": ["fruit_apple", "fruit_pear", "fruit_plum"]}}})";

// A throw-away user store and a small resource folder holding the catalogue files.
class QuizManagerTest : public curiola::test::TempUserStoreTest {
protected:
    // The folders must exist before the files are written, and the search path must be set before
    // the object catalogue is loaded by its relative name. The quiz files are merely written here;
    // they are read when a test calls manager().
    void SetUp() override {
        TempUserStoreTest::SetUp();
        resources = folder + "/res/";
        std::filesystem::create_directories(resources + "json/quiz");
        std::filesystem::create_directories(resources + "json/realworld");
        cocos2d::FileUtils::getInstance()->setSearchPaths({resources});
        write("json/realworld/objects.json", kStickerCatalogue);
        QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->load("json/realworld/objects.json");
        write("json/quiz/QuizInfoStore.json", kInfoStore);
        write("json/quiz/CuriolaSupportedQuizList.json", kSupported);
    }
    void TearDown() override {
        // Resets the search path before the base class tears down the store whose folder it
        // pointed into.
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        TempUserStoreTest::TearDown();
    }

    // Replaces a file that already exists. The temporary stream is closed at the end of the
    // statement, so the text is completely on disk before the next line can read it.
    void write(const std::string& path, const std::string& text) { std::ofstream(resources + path) << text; }
    void remove(const std::string& path) { std::filesystem::remove(resources + path); }

    // The manager read afresh from the current files and store.
    QuizManager* manager() {
        // The manager is one object shared by the tests in this process. Initialize is what clears
        // out the state of the test or run before.
        QuizManager* m = QuizManager::getInstance();
        m->Initialize();
        return m;
    }
    static std::vector<std::string> ids(const std::vector<QuizInfo*>& list) {
        std::vector<std::string> out;
        for (const QuizInfo* info : list) out.push_back(info->id);
        return out;
    }
    // The user's own store, used to look at the raw score record behind the manager's back.
    Storage::DataStore* store() { return QvApp::Services::AppManager::get()->getDataStoreManager()->getUser(); }

    // Total attempts are derived as correct plus wrong, and the time is fixed at 12 s, so two
    // results for one quiz add up to 24 s.
    static QvApp::Common::QuizStatsSchema result(int stars, int correct, int wrong) {
        QvApp::Common::QuizStatsSchema s;
        s.stars = stars;
        s.correctAttempts = correct;
        s.wrongAttempts = wrong;
        s.totalAttempts = correct + wrong;
        s.timeSeconds = 12;
        return s;
    }

    // Ends in a slash, because write and remove simply append the relative path.
    std::string resources;
};

}  // namespace

TEST_F(QuizManagerTest, CatalogueKeepsTheSupportedOrderOfQuizzesTheStoreKnows) {
    QuizManager* m = manager();
    // NotInStore is dropped without leaving a gap, and the remaining two keep the order of the
    // supported list.
    EXPECT_EQ(ids(m->getAppQuizList()), (std::vector<std::string>{"Gamma", "Alpha"}));

    const QuizInfo* gamma = m->getQuizInfo("Gamma");
    ASSERT_NE(gamma, nullptr);
    // The set names keep their listed order, b before a; they are not sorted.
    EXPECT_EQ(gamma->sets, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(gamma->setIndex, 2);
    EXPECT_EQ(gamma->nCompleted, 4);
    EXPECT_EQ(gamma->nSkipped, 1);
    EXPECT_TRUE(gamma->networkConstraint);
    EXPECT_FALSE(gamma->setAvailabilityConstraint);

    // Alpha's supported entry holds just the id, so its title and ages can only have come from the
    // store.
    const QuizInfo* alpha = m->getQuizInfo("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->titleId, "t_alpha");
    EXPECT_EQ(alpha->minage, 3);
    EXPECT_EQ(alpha->maxage, 6);
    EXPECT_TRUE(alpha->sets.empty());

    // In the store but not offered, and offered but not in the store: neither is a quiz of the app.
    EXPECT_EQ(m->getQuizInfo("Beta"), nullptr);
    EXPECT_EQ(m->getQuizInfo("NotInStore"), nullptr);

    // The later store entry of a repeated id wins.
    write("json/quiz/CuriolaSupportedQuizList.json", R"({"quizList": [{"id": "Beta"}]})");
    m = manager();
    ASSERT_NE(m->getQuizInfo("Beta"), nullptr);
    EXPECT_EQ(m->getQuizInfo("Beta")->name, "New");
    EXPECT_EQ(m->getQuizInfo("Beta")->maxage, 9);
    EXPECT_EQ(alpha->titleId, "t_alpha");  // records handed out earlier stay valid
}

// Any of these defects must end in an empty list and harmless answers, not in a half-filled
// catalogue: an unknown quiz gives null info and 0 stars.
TEST_F(QuizManagerTest, MissingOrMalformedCatalogueFilesLeaveAnEmptyQuizList) {
    struct Case {
        const char* name;
        const char* storeText;      // nullptr: file missing
        const char* supportedText;  // nullptr: file missing
    };
    const Case cases[] = {
        {"store missing", nullptr, kSupported},
        {"store malformed", "{\"quizList\": [", kSupported},
        {"supported missing", kInfoStore, nullptr},
        {"supported malformed", kInfoStore, "not json"},
        {"supported without a list", kInfoStore, R"({"quizList": {"id": "Alpha"}})"},
        {"supported is an array", kInfoStore, R"([{"id": "Alpha"}])"},
    };
    for (const Case& c : cases) {
        // Both files are written or removed again in every round, so damage from one case does not
        // leak into the next. The first case deletes the store file, for example, and the third
        // needs it back.
        if (c.storeText)
            write("json/quiz/QuizInfoStore.json", c.storeText);
        else
            remove("json/quiz/QuizInfoStore.json");
        if (c.supportedText)
            write("json/quiz/CuriolaSupportedQuizList.json", c.supportedText);
        else
            remove("json/quiz/CuriolaSupportedQuizList.json");

        QuizManager* m = manager();
        EXPECT_TRUE(m->getAppQuizList().empty()) << c.name;
        EXPECT_EQ(m->getQuizInfo("Alpha"), nullptr) << c.name;
        EXPECT_EQ(m->getQuizStars("Alpha"), 0) << c.name;
    }
}

// Adds three results, closes the database to force a fresh read, and compares the totals with the
// sums worked out by hand.
TEST_F(QuizManagerTest, ResultsAreStoredAndReadBackInTheNextRun) {
    QuizManager* m = manager();
    EXPECT_FALSE(store()->hasKey(QuizManager::ScoreRecordKey));  // nothing stored before the first result
    ASSERT_EQ(m->getScoreRecord().quizList.size(), 2u);          // one zero entry per offered quiz

    // 4 right out of 5 is 80 percent accuracy; the second result, 5 out of 5, is 100.
    const auto r1 = result(2, 4, 1);
    const auto r2 = result(3, 5, 0);
    ASSERT_TRUE(m->addQuizResult("Alpha", &r1, 3));
    ASSERT_TRUE(m->addQuizResult("Alpha", &r2, 3));
    ASSERT_TRUE(m->addQuizResult("AddedLater", &r1, 3));  // a quiz without an entry gets one
    // A null result is refused, and the play count of 3 further down shows that it was not counted
    // either.
    EXPECT_FALSE(m->addQuizResult("Alpha", nullptr, 3));

    const std::string stored = store()->getKey(QuizManager::ScoreRecordKey);
    // With a start position of 0, rfind can match at the very beginning only, so this is a prefix
    // check on the stored text.
    EXPECT_EQ(stored.rfind("{\n    \"totalScore\": 0,\n", 0), 0u) << stored;

    QvApp::Storage::UserDatabase::getInstance()->close();  // a new run reads the file again
    m = manager();
    // Comparing the serialised text covers the fields not checked singly below: reading and
    // writing again must give the same characters.
    EXPECT_EQ(m->getScoreRecord().serialize(), stored);
    // 2 + 3 stars from Alpha's two results, out of 3 + 3 possible, hence the ratio of 5/6. The
    // overall 7 also includes the 2 stars of AddedLater.
    EXPECT_EQ(m->getQuizStars("Alpha"), 5);
    EXPECT_EQ(m->getQuizMaxStars("Alpha"), 6);
    EXPECT_FLOAT_EQ(m->getQuizStarRatio("Alpha"), 5.0f / 6.0f);
    EXPECT_FLOAT_EQ(m->getQuizStarRatio("Gamma"), 0.0f);
    EXPECT_EQ(m->getScoreRecord().stars, 7);
    EXPECT_EQ(m->getScoreRecord().nQuizPlayed, 3);
    ASSERT_EQ(m->getScoreRecord().progressGraphData.size(), 1u);
    // Three results share one progress entry. The running average goes 80, then 90, then (2 × 90 +
    // 80) / 3 = 86.67, and the fraction is cut off rather than rounded up.
    EXPECT_EQ(m->getScoreRecord().progressGraphData[0].accuracyPercentage, 86);  // (80 + 100 + 80) / 3, stepwise

    // The records come in the order of their ids, not in playing or catalogue order. Gamma, which
    // has not been played, still accounts for the third one.
    const auto records = m->getQuizRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].id, "AddedLater");
    EXPECT_EQ(records[1].id, "Alpha");
    // 5 + 5 attempts, as each of Alpha's results had five.
    EXPECT_EQ(records[1].totalAttempts, 10);
    EXPECT_EQ(records[1].totalTimeSpent, 24);
    EXPECT_EQ(records[1].stars, 0);  // only attempts, time and plays are copied
}

// Starts with the older single counters and no stored record, the one situation in which they are
// converted. The conversion has to be stored before the counters are cleared, or quitting in
// between would lose the stars.
TEST_F(QuizManagerTest, OlderCountersAreConvertedAndStoredBeforeTheyAreCleared) {
    Storage::KVStore::add("AppStars", "7");
    Storage::KVStore::add("TotalAppStars", "12");
    Storage::KVStore::add("AlphaGameStars", "5");
    Storage::KVStore::add("AlphaTotalGameStars", "9");
    Storage::KVStore::add("json/scoreboard/stickersets.json",
                          R"({"stickerSets": [{"name": "animals", "stickers": [
                              {"image": "app/stickers/animals/cat.png", "earned": true},
                              {"image": "app/stickers/animals/dog.png", "earned": false}]},
                             {"name": "birds", "stickers": [{"image": "app/stickers/birds/owl.png", "earned": true}]}]})");

    QuizManager* m = manager();
    // A reference into the manager, so its values are compared before manager() is called again
    // below.
    const AppScoreRecord& r = m->getScoreRecord();
    EXPECT_EQ(r.stars, 7);
    EXPECT_EQ(r.maxStars, 12);
    EXPECT_EQ(r.nQuizPlayed, 3);
    EXPECT_EQ(r.nQuizCancelled, 1);
    // The scores work out at 50 per star: 7 × 50 = 350 earned, 12 × 50 = 600 possible, and 9 × 50
    // = 450 possible for Alpha.
    EXPECT_EQ(r.totalScore, 350);
    EXPECT_EQ(r.maxScore, 600);
    EXPECT_EQ(m->getQuizStars("Alpha"), 5);
    EXPECT_EQ(m->getQuizMaxStars("Alpha"), 9);
    EXPECT_EQ(r.quizList.at("Alpha").maxScore, 450);
    // The old entries name a picture inside a set, with paths that differ from the catalogue's;
    // what comes out are catalogue ids. The dog was not earned and is left out.
    EXPECT_EQ(r.stickers, (std::vector<std::string>{"sticker_animal_set0_cat", "sticker_bird_set0_owl"}));
    EXPECT_TRUE(m->isStickerEarned("sticker_animal_set0_cat"));
    EXPECT_FALSE(m->isStickerEarned("sticker_animal_set0_dog"));

    // Stored at once, so quitting before the first quiz loses nothing; the counters are gone.
    EXPECT_EQ(store()->getKey(QuizManager::ScoreRecordKey), r.serialize());
    // An empty string is what a removed counter reads as.
    for (const char* key : {"AppStars", "TotalAppStars", "AlphaGameStars", "AlphaTotalGameStars"})
        EXPECT_EQ(Storage::KVStore::get(key), "") << key;

    // The next run reads the stored record; the stickers stay earned.
    m = manager();
    EXPECT_EQ(m->getScoreRecord().stars, 7);
    EXPECT_TRUE(m->isStickerEarned("sticker_bird_set0_owl"));
}

// A damaged record must neither be lost nor stop the app: its text is moved to a second key, a
// zero record takes its place, and later results are saved as usual.
TEST_F(QuizManagerTest, AnUnreadableStoredRecordIsKeptAsideAndANewOneStarts) {
    // Text that breaks off in the middle of an array, as an interrupted write would leave it.
    store()->setKey(QuizManager::ScoreRecordKey, "{\"stars\": 40, \"quizList\": [", -1);
    Storage::KVStore::add("AppStars", "7");  // never converted over a stored record
    {
        curiola::test::LogCapture log;
        QuizManager* m = manager();
        EXPECT_EQ(m->getScoreRecord().stars, 0);
        int reported = 0;
        // Each comparison adds 0 or 1, so the sum is the number of log lines that name the key the
        // damaged text was kept under.
        for (const std::string& line : log.lines)
            reported += line.find("\"" + QuizManager::ScoreRecordKey + ".unreadable\"") != std::string::npos;
        EXPECT_EQ(reported, 1);
    }
    EXPECT_EQ(store()->getKey(QuizManager::ScoreRecordKey + ".unreadable"), "{\"stars\": 40, \"quizList\": [");
    // The old counter is untouched. Had it been converted, the record would show 7 stars rather
    // than 0.
    EXPECT_EQ(Storage::KVStore::get("AppStars"), "7");

    // Damaged a second time: the first kept copy stays, the second goes next to it.
    store()->setKey(QuizManager::ScoreRecordKey, "[]", -1);
    // The stored "[]" is valid JSON but not an object, so it counts as unreadable as well.
    QuizManager* m = manager();
    EXPECT_EQ(store()->getKey(QuizManager::ScoreRecordKey + ".unreadable"), "{\"stars\": 40, \"quizList\": [");
    EXPECT_EQ(store()->getKey(QuizManager::ScoreRecordKey + ".unreadable.2"), "[]");

    const auto r = result(3, 1, 0);
    // Stars earned after the damage reach the normal key, and the text stored there can be parsed
    // again.
    ASSERT_TRUE(m->addQuizResult("Gamma", &r, 3));
    AppScoreRecord back;
    ASSERT_TRUE(AppScoreRecord::parse(store()->getKey(QuizManager::ScoreRecordKey), back));
    EXPECT_EQ(back.quizList.at("Gamma").stars, 3);
}

// An earned sticker leaves the unearned list of its category and appears in the earned one.
// Marking reports true for the first time only; a repeat or an unknown id gives false and changes
// nothing.
TEST_F(QuizManagerTest, MarkingStickersEarnedMovesThemToTheEarnedListOfTheirCategory) {
    QuizManager* m = manager();
    EXPECT_FALSE(m->isStickerEarned("sticker_bird_set0_owl"));
    EXPECT_TRUE(m->isStickerEarned("no_such_sticker"));  // belongs to no set
    EXPECT_TRUE(m->markStickerEarned("sticker_bird_set0_owl"));
    EXPECT_TRUE(m->isStickerEarned("sticker_bird_set0_owl"));
    EXPECT_FALSE(m->markStickerEarned("sticker_bird_set0_owl"));
    EXPECT_FALSE(m->markStickerEarned("no_such_sticker"));

    // The bg and fruit sets do not become categories, so five catalogue sets give three entries.
    const auto categories = m->getStickerCategories();
    ASSERT_EQ(categories.size(), 3u);  // animal, bird, candy
    const auto& animals = categories[0];
    const auto& birds = categories[1];
    ASSERT_EQ(animals.unearned.size(), 2u);
    EXPECT_TRUE(animals.earned.empty());
    EXPECT_EQ(animals.unearned[0].image, "app/stickers/cat.png");
    EXPECT_EQ(animals.unearned[1].image, "app/stickers/dog.png");
    EXPECT_EQ(animals.unearned[0].setName, "sticker_animal_set0");
    ASSERT_EQ(birds.earned.size(), 1u);
    EXPECT_TRUE(birds.unearned.empty());
    EXPECT_TRUE(birds.earned[0].earned);
    // Either background is accepted, since the test does not rely on which of the two a sticker is
    // given.
    for (const auto* item : {&animals.unearned[0], &animals.unearned[1], &birds.earned[0]})
        EXPECT_TRUE(item->background == "app/stickers/bg0.png" || item->background == "app/stickers/bg1.png")
            << item->background;
    // A set without objects still has its category, with both lists empty.
    EXPECT_TRUE(categories[2].earned.empty() && categories[2].unearned.empty());
    EXPECT_EQ(QuizManager::getStickerSetCaptionId("sticker_other_set0"), "");
}

// The sticker sets point into the object catalogue; a catalogue loaded again (another page or tool
// reads it anew) frees the records they pointed at. The manager follows the new load and keeps
// what was earned.
TEST_F(QuizManagerTest, StickerSetsFollowACatalogueLoadedAgainAndKeepWhatWasEarned) {
    // Earned before the reload, so the later checks can show that the earned state does not hang
    // on the freed catalogue records.
    QuizManager* m = manager();
    ASSERT_TRUE(m->markStickerEarned("sticker_bird_set0_owl"));
    ASSERT_TRUE(QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->load("json/realworld/objects.json"));

    const auto categories = m->getStickerCategories();
    ASSERT_EQ(categories.size(), 3u);
    ASSERT_EQ(categories[0].unearned.size(), 2u);
    // Reads a picture path through the rebuilt sets; pointers kept from the first load would refer
    // to freed records here.
    EXPECT_EQ(categories[0].unearned[0].image, "app/stickers/cat.png");
    ASSERT_EQ(categories[1].earned.size(), 1u);
    EXPECT_TRUE(categories[1].unearned.empty());
    EXPECT_TRUE(m->isStickerEarned("sticker_bird_set0_owl"));
    EXPECT_TRUE(m->markStickerEarned("sticker_animal_set0_cat"));
    // Asks for the categories again, because the variable above is a copy taken before the cat was
    // marked.
    EXPECT_EQ(m->getStickerCategories()[0].earned.size(), 1u);
}

namespace {

// The sets are held through pointers and are reduced to their ids, so order and repeats can be
// compared in one check.
std::vector<std::string> setIds(const QvApp::Quiz::QuizData* data) {
    std::vector<std::string> out;
    for (const auto& set : data->sets) out.push_back(set->id);
    return out;
}

std::vector<std::string> objectIds(const QvApp::Quiz::QuizSet& set) {
    std::vector<std::string> out;
    for (const auto& o : set.objects) out.push_back(o.objectId);
    return out;
}

}  // namespace

TEST_F(QuizManagerTest, QuizFilesFillSetsFromTheQuizDefaultsAndTheirObjectSources) {
    // One set per rule: s1 has its own objects, s2 a whole catalogue set, s3 both lists, s4 an
    // exclude list alone, s5 a scene, s6 an unknown catalogue set and s7 a source of another kind.
    write("json/quiz/Alpha.json", R"({"id": "Alpha", "title": "Quiz title", "bgMusic": "m1", "isFullBleed": true,
        "customKey2": "k2", "sets": [
        {"id": "s1", "title": "", "isFullBleed": false, "objects": [
            {"objectId": "o1", "imgSrc": "a.png", "x": 5, "y": 6, "w": 7, "h": 8}, {"objectId": "o2", "zIndex": 3}]},
        {"id": "s2", "title": "Own title", "bgMusic": "m2", "objectSrc": "realworld_set_fruit_set0"},
        {"id": "s3", "objectSrc": "realworld_set_fruit_set0", "includeObjectIds": ["fruit_plum", "fruit_apple"],
         "excludeObjectIds": ["fruit_plum"]},
        {"id": "s4", "objectSrc": "realworld_set_fruit_set0", "excludeObjectIds": ["fruit_pear"]},
        {"id": "s5", "objectSrc": "RealWorldScene_park", "sceneInclusionList": [{"objectId": "tree", "x": 10, "zIndex": 2}],
         "sceneExclusionList": [{"objectId": "bench"}]},
        {"id": "s6", "objectSrc": "realworld_set_no_such_set"},
        {"id": "s7", "objectSrc": "somethingElse", "objects": [{"objectId": "ignored"}]}
    ]})");
    // Alpha is offered here without a sets list, so nothing is filtered and all seven arrive in
    // file order.
    write("json/quiz/CuriolaSupportedQuizList.json", R"({"quizList": [{"id": "Alpha"}]})");
    QvApp::Quiz::QuizData* data = manager()->getQuizData("Alpha");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(setIds(data), (std::vector<std::string>{"s1", "s2", "s3", "s4", "s5", "s6", "s7"}));
    const auto& s1 = *data->sets[0];
    const auto& s2 = *data->sets[1];

    EXPECT_EQ(s1.title, "Quiz title");  // empty takes the quiz's
    EXPECT_EQ(s2.title, "Own title");
    EXPECT_EQ(s1.bgMusic, "m1");
    EXPECT_EQ(s2.bgMusic, "m2");
    EXPECT_EQ(s2.customKey2, "k2");
    EXPECT_TRUE(s1.isFullBleed);  // either the set or the quiz makes it full-bleed
    EXPECT_EQ(objectIds(s1), (std::vector<std::string>{"o1", "o2"}));
    EXPECT_EQ(s1.objects[0].imgSrc, "a.png");
    EXPECT_EQ(s1.objects[0].w, 7);
    EXPECT_EQ(s1.objects[0].zIndex, 0);
    EXPECT_EQ(s1.objects[1].zIndex, 3);

    // Catalogue sets: the prefix goes, the whole set, or the include list before the exclude list.
    EXPECT_EQ(s2.objectSrc, "fruit_set0");
    EXPECT_EQ(objectIds(s2), (std::vector<std::string>{"fruit_apple", "fruit_pear", "fruit_plum"}));
    EXPECT_EQ(s2.objects[0].audioId, "a_apple");
    EXPECT_EQ(s2.objects[0].imgSrc, "app/apple.png");
    // The catalogue width of 40.7 becomes 40; the fraction is dropped.
    EXPECT_EQ(s2.objects[0].w, 40);
    EXPECT_EQ(s2.objects[0].properties.at("taste"), "sweet");
    // The include list names plum before apple, but the objects come out in catalogue order. Plum
    // stays although it is also excluded, because the exclude list is not applied when there is an
    // include list.
    EXPECT_EQ(objectIds(*data->sets[2]), (std::vector<std::string>{"fruit_apple", "fruit_plum"}));
    EXPECT_EQ(data->sets[2]->excludeObjectIds, std::vector<std::string>{"fruit_plum"});
    EXPECT_EQ(objectIds(*data->sets[3]), (std::vector<std::string>{"fruit_apple", "fruit_plum"}));

    // A scene source keeps its full name, unlike the catalogue sets whose prefix was removed, and
    // its x value ends up in the object's position.
    const auto& s5 = *data->sets[4];
    EXPECT_EQ(s5.objectSrc, "RealWorldScene_park");
    ASSERT_EQ(s5.sceneInclusionList.size(), 1u);
    EXPECT_EQ(s5.sceneInclusionList[0].objectId, "tree");
    EXPECT_EQ(s5.sceneInclusionList[0].position.x, 10.0f);
    EXPECT_EQ(s5.sceneInclusionList[0].zIndex, 2);
    ASSERT_EQ(s5.sceneExclusionList.size(), 1u);

    EXPECT_TRUE(data->sets[5]->objects.empty());  // unknown catalogue set
    EXPECT_TRUE(data->sets[6]->objects.empty());  // other sources read only scene lists
}

// The sets list in the catalogue decides which sets of a quiz file are used, in which order and
// how often. The outcome is kept for the run, failures included.
TEST_F(QuizManagerTest, QuestionDataIsCachedAndFilteredToTheCatalogueSets) {
    write("json/quiz/Gamma.json", R"({"sets": [{"id": "a"}, {"id": "b"}, {"id": "c"}]})");
    write("json/quiz/Beta.json", R"({"sets": [{"id": "a"}, {"id": "b"}]})");
    write("json/quiz/CuriolaSupportedQuizList.json",
          R"({"quizList": [{"id": "Gamma", "sets": ["b", "a", "b", "zz"]}, {"id": "Beta", "sets": ["x"]}]})");
    QuizManager* m = manager();
    QvApp::Quiz::QuizData* gamma = m->getQuizData("Gamma");
    ASSERT_NE(gamma, nullptr);
    // The order is that of the supported list, b first, with the repeat kept. The unknown zz is
    // skipped, and c is missing because it is not listed.
    EXPECT_EQ(setIds(gamma), (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(gamma->sets[0], gamma->sets[2]);  // one set, listed twice
    // Compares the pointers, so a second read that built an equal copy would fail.
    EXPECT_EQ(m->getQuizData("Gamma"), gamma);  // read once

    EXPECT_TRUE(m->getQuizData("Beta")->sets.empty());  // none of its sets is listed

    // A quiz the app does not offer keeps all its sets; a missing file stays null for the run.
    write("json/quiz/Unoffered.json", R"({"sets": [{"id": "a"}, {"id": "b"}]})");
    EXPECT_EQ(setIds(m->getQuizData("Unoffered")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m->getQuizData("NoFile"), nullptr);
    write("json/quiz/NoFile.json", R"({"sets": [{"id": "a"}]})");
    EXPECT_EQ(m->getQuizData("NoFile"), nullptr);
    write("json/quiz/Broken.json", "{\"sets\": [");
    EXPECT_EQ(m->getQuizData("Broken"), nullptr);
}

TEST_F(QuizManagerTest, PraiseComesFromTheTierOfTheStarCount) {
    QuizManager* m = manager();
    // The expected clips for each star count. The drawn set is compared with this one in full, so
    // a clip added to a tier has to be added here too.
    const std::map<int, std::set<std::string>> tiers = {
        {1, {"applause_goodjob_1", "applause_greatjob_1"}},
        {2,
         {"applause_bravo_1", "applause_terrific_1", "applause_intelligent_1", "applause_superjob_1",
          "applause_youdid_1", "applause_amazing_1"}},
        {3, {"applause_brilliant_0", "applause_phenomenal_0", "applause_excellent_0", "applause_youchamp_1"}},
    };
    for (const auto& [stars, audio] : tiers) {
        std::set<std::string> seen;
        // Enough draws to make a miss practically impossible: with six clips drawn evenly, the
        // chance that a given one stays away is (5/6)^200, around 10^-16.
        for (int i = 0; i < 200; ++i) {
            const QvApp::Quiz::PraiseEntry* praise = m->getRandomPraise(stars);
            // Must stop the test on null, since the next line reads through the pointer.
            ASSERT_NE(praise, nullptr);
            EXPECT_EQ(audio.count(praise->audioId), 1u) << stars << " stars: " << praise->audioId;
            seen.insert(praise->audioId);
        }
        EXPECT_EQ(seen, audio) << stars;  // every entry of the tier, the last one included, can come up
    }
    // Star counts on either side of the range 1 to 3 have no tier and give null, so a caller must
    // check before using the entry.
    for (int stars : {-1, 0, 4}) EXPECT_EQ(m->getRandomPraise(stars), nullptr) << stars;
}
