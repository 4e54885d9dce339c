/*
 * Drives the story manager with quiz results and checks the progress it derives and the text it
 * stores. A test prepares the story file, the sticker catalogue, the configuration and any stored
 * state first, then creates a manager and plays quizzes through it; the outcome is compared as
 * seven integers in a fixed order and as raw text under the state key. Managers made in one test
 * share the user store, so a second one shows what was really saved. The configuration and the
 * loaded sticker catalogue belong to the whole process, so the fixture sets a neutral catalogue
 * before each test and clears the configuration afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../framework/FrameworkTestSupport.h"
#include "framework/QuizManager.h"
#include "framework/StoryManager.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "storage/DataStore.h"

using QvApp::Quiz::StoryManager;
using QvApp::Quiz::StoryState;

namespace {

// Two islands: the first with the usual rule (a sticker every 3 quizzes of 1 star or more, 5
// stickers, 1 coin), the second asking 2 stars, with 2 stickers of 2 quizzes, worth 4 coins.
const char* const kStory = R"({"id": "Curiola", "majorversion": 2, "milestones": [
    {"id": "first", "title": "t_first"},
    {"id": "second", "goldCoins": 4, "nStickers": 2, "nQuizPerSticker": 2, "minStarPerSticker": 2}]})";

// Nine stickers over two sets, for the rebuild from stickers already earned.
const char* const kStickerCatalogue = R"({"objects": {
    "a0": {"id": "a0", "imagePath": "s/a0.png"}, "a1": {"id": "a1", "imagePath": "s/a1.png"},
    "a2": {"id": "a2", "imagePath": "s/a2.png"}, "a3": {"id": "a3", "imagePath": "s/a3.png"},
    "a4": {"id": "a4", "imagePath": "s/a4.png"}, "b0": {"id": "b0", "imagePath": "s/b0.png"},
    "b1": {"id": "b1", "imagePath": "s/b1.png"}, "b2": {"id": "b2", "imagePath": "s/b2.png"},
    "b3": {"id": "b3", "imagePath": "s/b3.png"}},
  "sets": {"sticker_animal_set0": {"objects": ["a0", "a1", "a2", "a3", "a4"]},
           "sticker_bird_set0": {"objects": ["b0", "b1", "b2", "b3"]},
           "sticker_candy_set0": {"objects": []}}})";

// Compared byte for byte, so the four-space indent, the key order and the missing final line break
// all matter. The current sticker index is already 1 while the last earned one is 0: the first
// points at the next sticker to earn.
const char* const kPrettyAfterFirstSticker =
    "{\n"
    "    \"currMilestoneIdx\": 0,\n"
    "    \"currStickerIdx\": 1,\n"
    "    \"pendingQuizCount\": 0,\n"
    "    \"lastEarnedStickerIdx\": 0,\n"
    "    \"lastEarnedStickerMilestoneIdx\": 0,\n"
    "    \"pendingStars\": 0,\n"
    "    \"totalGoldCollected\": 0\n"
    "}";

// Switches the story off and leaves the other settings at their base values, so the story file is
// still found.
class StoryDisabledConfiguration : public QvApp::Common::ConfigurationBase {
public:
    bool isStoryEnabled() override { return false; }
};

// An app whose story file the package lacks.
class StorylessAppConfiguration : public QvApp::Common::ConfigurationBase {
public:
    // The app name selects the story file, and the fixture writes none under this name.
    std::string appName() override { return "Storyless"; }
};

class StoryManagerTest : public curiola::test::TempUserStoreTest {
protected:
    // The base set-up comes first because the resource folder lies under its folder.
    void SetUp() override {
        TempUserStoreTest::SetUp();
        resources = folder + "/res/";
        std::filesystem::create_directories(resources + "json/story");
        std::filesystem::create_directories(resources + "json/realworld");
        cocos2d::FileUtils::getInstance()->setSearchPaths({resources});
        // The story must be on disk before a manager asks for it. A test that needs another one
        // overwrites this file before using its manager.
        write("json/story/Curiola.json", kStory);
        // No sticker earned anywhere, so a fresh state is not rebuilt into something else.
        useStickerCatalogue(R"({"objects": {}, "sets": {}})");
    }
    void TearDown() override {
        // Tests install configurations that live on their own stack, so the pointer is cleared
        // before the next test begins.
        QvApp::Services::AppManager::get()->setConfigInstance(nullptr);
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        TempUserStoreTest::TearDown();
    }

    void write(const std::string& path, const std::string& text) { std::ofstream(resources + path) << text; }
    // The order is write, load, initialise: the quiz manager is set up again only once the new
    // catalogue is in memory. Stickers are marked as earned after this call.
    void useStickerCatalogue(const std::string& text) {
        write("json/realworld/objects.json", text);
        QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->load("json/realworld/objects.json");
        QvApp::Quiz::QuizManager::getInstance()->Initialize();
    }
    QvApp::Storage::DataStore* store() { return QvApp::Services::AppManager::get()->getDataStoreManager()->getUser(); }

    // Fixes the order used by the expected lists: current milestone, current sticker, last earned
    // milestone, last earned sticker, pending stars, pending quizzes, gold. It differs from the
    // order in the stored text. The revealNewest flag is left out and needs its own check.
    static std::vector<int> fields(const StoryState& s) {
        return {s.currMilestoneIdx, s.currStickerIdx, s.lastEarnedStickerMilestoneIdx, s.lastEarnedStickerIdx,
                s.pendingStars, s.pendingQuizCount, s.totalGoldCollected};
    }
    // All quizzes of one call get the same stars, so a mixed run takes several calls.
    static void play(StoryManager& m, int quizzes, int stars) {
        for (int i = 0; i < quizzes; ++i) m.addQuizResult("SomeQuiz", stars, 3);
    }

    std::string resources;
};

// The first milestone gives just an id and a title, so its numbers come from the defaults: 1 coin,
// 5 stickers, 3 quizzes per sticker and 1 star. The minor version is absent from the file too and
// reads as 1.
TEST_F(StoryManagerTest, StoryFileIsReadWithDefaultsForMissingKeys) {
    StoryManager m;
    const auto* story = m.loadStory();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->id, "Curiola");
    EXPECT_EQ(story->majorversion, 2);
    EXPECT_EQ(story->minorversion, 1);
    ASSERT_EQ(story->milestones.size(), 2u);
    const auto* first = m.getMilestone(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title, "t_first");
    EXPECT_EQ((std::vector<int>{first->goldCoins, first->nStickers, first->nQuizPerSticker, first->minStarPerSticker}),
              (std::vector<int>{1, 5, 3, 1}));
    EXPECT_EQ(m.getMilestone(1)->goldCoins, 4);
    // An index past the last milestone gives null. The finished story relies on this, since its
    // current index is one past the end.
    EXPECT_EQ(m.getMilestone(2), nullptr);
}

// Two counted quizzes leave a pending count of 2 and no sticker due. The third earns sticker 0 of
// milestone 0, moves the current index to 1 and sets the pending count back to 0, which makes a
// sticker due again.
TEST_F(StoryManagerTest, EveryThirdCountedQuizEarnsAStickerThatIsStoredPrettyPrinted) {
    StoryManager m;
    EXPECT_TRUE(m.isStickerDue());  // a fresh state: nothing pending
    play(m, 2, 1);
    EXPECT_FALSE(m.isStickerDue());
    EXPECT_EQ(m.getState()->pendingQuizCount, 2);
    // Three stars still count as one quiz, and no stars are carried over to the next sticker.
    play(m, 1, 3);
    EXPECT_EQ(fields(*m.getState()), (std::vector<int>{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(m.isStickerDue());
    EXPECT_EQ(store()->getKey(StoryManager::StateKey), kPrettyAfterFirstSticker);

    // A later manager reads back exactly what was stored.
    StoryManager again;
    // The second manager has nothing but the stored text to go by, so equal fields prove that the
    // save was complete.
    EXPECT_EQ(fields(*again.getState()), fields(*m.getState()));
}

// Zero stars is below the first island's minimum of one. Such a quiz must leave the state alone
// and must not write it either, so the key stays absent.
TEST_F(StoryManagerTest, AQuizWithTooFewStarsChangesAndWritesNothing) {
    StoryManager m;
    play(m, 1, 0);
    EXPECT_FALSE(store()->hasKey(StoryManager::StateKey));
    EXPECT_EQ(m.getState()->pendingQuizCount, 0);

    play(m, 3, 1);  // a sticker: due until the next counted quiz
    const std::string stored = store()->getKey(StoryManager::StateKey);
    play(m, 1, 0);
    // Due depends on the pending count being zero, and an ignored quiz does not raise it. The next
    // counted quiz makes it 1 and ends the due state.
    EXPECT_TRUE(m.isStickerDue());
    EXPECT_EQ(store()->getKey(StoryManager::StateKey), stored);
    play(m, 1, 1);
    EXPECT_FALSE(m.isStickerDue());
}

// Plays the two-island story to its end and beyond.
TEST_F(StoryManagerTest, MilestonesCompleteAndTheFinishedStoryCountsNoMore) {
    StoryManager m;
    play(m, 15, 1);
    // 15 quizzes at 3 per sticker are 5 stickers, which completes the first island: milestone 1,
    // sticker 0, last earned sticker 4 of milestone 0, and 1 coin collected.
    EXPECT_EQ(fields(*m.getState()), (std::vector<int>{1, 0, 0, 4, 0, 0, 1}));

    play(m, 4, 1);  // the second island asks two stars: nothing counts
    EXPECT_EQ(m.getState()->pendingQuizCount, 0);
    play(m, 4, 2);  // two stickers of two quizzes each
    // Four quizzes at 2 per sticker finish the second island. The current milestone becomes 2, one
    // past the last index, and the gold is 1 + 4 = 5.
    EXPECT_EQ(fields(*m.getState()), (std::vector<int>{2, 0, 1, 1, 0, 0, 5}));
    // The pending count is zero here as well, but with no milestone left no sticker can be due.
    EXPECT_FALSE(m.isStickerDue());

    // Comparing the stored text before and after shows that six more quizzes cause no change at
    // all.
    const std::string stored = store()->getKey(StoryManager::StateKey);
    play(m, 6, 3);
    EXPECT_EQ(store()->getKey(StoryManager::StateKey), stored);
    EXPECT_FALSE(m.isStickerDue());
}

// The setting silences the due answer and nothing else: six quizzes at the default three per
// sticker still earn two stickers.
TEST_F(StoryManagerTest, StoryDisabledInTheConfigurationNeverMakesAStickerDueButCountingGoesOn) {
    StoryDisabledConfiguration config;
    QvApp::Services::AppManager::get()->setConfigInstance(&config);
    StoryManager m;
    for (int i = 1; i <= 6; ++i) {
        play(m, 1, 2);
        EXPECT_FALSE(m.isStickerDue()) << "quiz " << i;
    }
    EXPECT_EQ(m.getState()->currStickerIdx, 2);
}

// Fields must survive being written and parsed, and incomplete text must still give a usable
// state.
TEST_F(StoryManagerTest, StoredStateRoundTripsAndReadsLeniently) {
    StoryState s;
    s.currMilestoneIdx = 3;
    s.currStickerIdx = 2;
    s.lastEarnedStickerMilestoneIdx = 3;
    s.lastEarnedStickerIdx = 1;
    s.pendingStars = 7;
    s.pendingQuizCount = 1;
    s.totalGoldCollected = 9;
    const auto back = StoryManager::parseState(StoryManager::serialiseState(s));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(fields(*back), fields(s));
    // The helper that lists the fields omits this flag, so it is checked separately.
    EXPECT_FALSE(back->revealNewest);

    // Empty text and an empty object both mean a fresh state, where -1 stands for no sticker
    // earned yet. In the last case a number given as a string is converted, an unknown key is
    // ignored and missing keys keep their defaults.
    const struct {
        const char* text;
        std::vector<int> expected;
    } cases[] = {
        {"", {0, 0, -1, -1, 0, 0, 0}},
        {"{}", {0, 0, -1, -1, 0, 0, 0}},
        {R"({"currStickerIdx": "2", "totalGoldCollected": 5, "other": true})", {0, 2, -1, -1, 0, 0, 5}},
    };
    for (const auto& c : cases) {
        const auto state = StoryManager::parseState(c.text);
        ASSERT_NE(state, nullptr) << c.text;
        EXPECT_EQ(fields(*state), c.expected) << c.text;
    }
    // Damaged text gives null, unlike empty text, so a caller can tell damage from a fresh start.
    // Valid JSON that is not an object counts as damaged too.
    for (const char* damaged : {"not json", "{\"currMilestoneIdx\": 1", "[1, 2]", "42"})
        EXPECT_EQ(StoryManager::parseState(damaged), nullptr) << damaged;
}

// Each round replaces the stored state with unreadable text and lets a new manager find it.
TEST_F(StoryManagerTest, DamagedStoredStateIsKeptAsideLoggedAndNeverOverwritten) {
    curiola::test::LogCapture log;
    const std::vector<std::string> damaged = {"{\"currMilestoneIdx\": 1", "garbage"};
    for (const std::string& text : damaged) {
        store()->setKey(StoryManager::StateKey, text);
        StoryManager m;
        EXPECT_EQ(fields(*m.getState()), fields(StoryState()));
        // The fresh progress is stored at once, so the damaged text is set aside only once.
        EXPECT_EQ(StoryManager::parseState(store()->getKey(StoryManager::StateKey)) != nullptr, true);
    }
    // The first copy has the plain suffix and the second ends in ".2", so the later damage does
    // not overwrite the earlier copy.
    EXPECT_EQ(store()->getKey(StoryManager::StateKey + ".unreadable"), damaged[0]);
    EXPECT_EQ(store()->getKey(StoryManager::StateKey + ".unreadable.2"), damaged[1]);
    int logged = 0;
    for (const std::string& line : log.lines) logged += line.find("unreadable") != std::string::npos;
    // One log line for each of the two damaged texts.
    EXPECT_EQ(logged, 2);

    StoryManager later;  // the stored fresh state is read as it is: nothing more set aside
    later.getState();
    EXPECT_FALSE(store()->hasKey(StoryManager::StateKey + ".unreadable.3"));
}

TEST_F(StoryManagerTest, MissingMalformedOrEmptyStoryCountsNothingAndLogs) {
    // An empty milestone list is still a valid story, so that case logs nothing, but it counts no
    // quizzes either.
    const struct {
        const char* name;
        const char* text;  // null: no file
        bool logged;
    } cases[] = {
        {"missing", nullptr, true},
        {"malformed", "{\"milestones\": [", true},
        {"no milestones", "{\"id\": \"Curiola\", \"milestones\": []}", false},
    };
    StorylessAppConfiguration storyless;
    for (const auto& c : cases) {
        // The fixture has already written the usual story file, so the missing case is made by
        // switching to an app name without one. The other cases go back to no configuration.
        QvApp::Services::AppManager::get()->setConfigInstance(c.text ? nullptr : &storyless);
        if (c.text) write("json/story/Curiola.json", c.text);
        // Created inside the loop so that lines logged by an earlier case are not counted again.
        curiola::test::LogCapture log;
        StoryManager m;
        // Nine quizzes of three stars would earn three stickers under the default rule, so an
        // unchanged state is a real result here.
        play(m, 9, 3);
        EXPECT_EQ(m.getMilestone(0), nullptr) << c.name;
        EXPECT_FALSE(m.isStickerDue()) << c.name;
        EXPECT_EQ(fields(*m.getState()), fields(StoryState())) << c.name;
        EXPECT_FALSE(store()->hasKey(StoryManager::StateKey)) << c.name;
        bool storyLogged = false;
        for (const std::string& line : log.lines) storyLogged |= line.find("StoryManager: no story") != std::string::npos;
        EXPECT_EQ(storyLogged, c.logged) << c.name;
    }
}

// With nothing stored, progress is derived from the stickers already earned. The empty milestones
// take the defaults of five stickers and one coin.
TEST_F(StoryManagerTest, NothingStoredRebuildsFromEarnedStickersCompletingOneStickerEarly) {
    useStickerCatalogue(kStickerCatalogue);
    write("json/story/Curiola.json", R"({"milestones": [{}, {}, {}]})");
    auto* quizzes = QvApp::Quiz::QuizManager::getInstance();
    // The stickers must be earned before the manager is asked for its state, as the rebuild counts
    // them then.
    for (const char* id : {"a0", "a1", "a2", "a3", "a4", "b0", "b1", "b2", "b3"}) quizzes->markStickerEarned(id);

    StoryManager m;
    // Milestones of five stickers complete at the fourth earned sticker during the rebuild.
    EXPECT_EQ(fields(*m.getState()), (std::vector<int>{2, 1, -1, -1, 0, 0, 2}));
    EXPECT_FALSE(store()->hasKey(StoryManager::StateKey));  // stored with the next counted quiz

    // An empty object is a stored state, so no rebuild takes place although the nine stickers are
    // still earned. What triggers the rebuild is the absent key.
    store()->setKey(StoryManager::StateKey, "{}");
    StoryManager stored;
    EXPECT_EQ(fields(*stored.getState()), fields(StoryState()));
}

}  // namespace
