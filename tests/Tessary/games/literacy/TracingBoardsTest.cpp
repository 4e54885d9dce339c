// The tracing boards (monster board, gear board, word board): their cursors and launch set, the
// crayon shelf, the monster board's stored look, and the word board played to its score by traces
// along each letter's stroke path, on the shipped resource pack.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../TessaryTestSupport.h"
#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "controls/TraceableSprite.h"
#include "framework/QuizEvents.h"
#include "framework/QuizStatsSchema.h"
#include "games/literacy/CrayonShelf.h"
#include "games/literacy/LearnToTrace.h"
#include "games/literacy/TracingQuizData.h"
#include "games/literacy/LearnToWriteV5.h"
#include "games/literacy/LearnToWriteWords.h"
#include "games/literacy/TracingCursors.h"
#include "schema/AttributeSpriteSchema.h"
#include "storage/DataStore.h"
#include "storage/UserDatabase.h"
#include "utils/Utilities.h"

namespace curiola::test {
namespace {

using QvApp::Quiz::QuizLaunchInfo;

TEST(TracingCursors, CursorAdvancesWrapsAndRestartsBeyondTheSet) {
    struct Row {
        int cursor, n, index, next;
    };
    const std::vector<Row> rows = {
        {0, 3, 0, 1}, {1, 3, 1, 2}, {2, 3, 2, 0},  // plays 0, 1, 2, then 0 again
        {5, 3, 0, 1},                              // left beyond a shorter set: restarts
        {3, 3, 0, 1}, {-2, 3, 0, 1}, {0, 1, 0, 0}, {4, 0, -1, 0},
    };
    for (const Row& r : rows) {
        int cursor = r.cursor;
        EXPECT_EQ(QvApp::Quiz::takeCursor(cursor, r.n), r.index) << r.cursor << " of " << r.n;
        EXPECT_EQ(cursor, r.next) << r.cursor << " of " << r.n;
    }
}

TEST(TracingCursors, LaunchSetTable) {
    struct Row {
        std::string query;  // appended to the launch URI
        int set, cursor;    // before
        int wantSet, wantCursor;
        bool logs;
    };
    const std::vector<Row> rows = {
        {"", 1, 4, 1, 4, false},                          // no q1_set: nothing changes
        {"&q1_set=1", 1, 4, 1, 4, false},                 // the current set keeps the cursor
        {"&q1_set=2", 1, 4, 2, 0, false},                 // another set starts at its first
        {"&q1_set=99", 1, 4, 0, 0, true},                 // outside the sets: set 0, logged
        {"&q1_set=-1", 1, 4, 0, 0, true},
        {"&q1_set=x", 1, 4, 0, 0, true},
        {"&q1_set=2&quizSkipped=true", 1, 4, 1, 4, false},  // a reload after a skip keeps the buttons' choice
        {"&q1_set=2&quizCompleted=true", 1, 4, 1, 4, false},
        {"", 7, 4, 0, 0, false},                          // a current set beyond the sets: set 0
    };
    for (const Row& r : rows) {
        std::vector<std::string> lines;
        cocos2d::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        QuizLaunchInfo launch;
        launch.quizUri = "appprotocol://scene/?id=PlayGroundPage" + r.query;
        int set = r.set, cursor = r.cursor;
        QvApp::Quiz::applyLaunchSet(&launch, "LearnToWriteWords", 3, set, cursor);
        cocos2d::setLogSink(nullptr);
        EXPECT_EQ(set, r.wantSet) << r.query;
        EXPECT_EQ(cursor, r.wantCursor) << r.query;
        bool logged = false;
        for (const auto& l : lines) logged |= l.find("q1_set") != std::string::npos;
        EXPECT_EQ(logged, r.logs) << r.query;
    }
}

// The boards on the design-size stage with the shipped pack and a fresh user store.
class TracingBoardsTest : public ::testing::Test, protected OffscreenStage {
protected:
    void SetUp() override {
        const cocos2d::Size design(568, 320);
        ASSERT_NO_FATAL_FAILURE(startStage("tracing-boards", design, design, cocos2d::ResolutionPolicy::EXACT_FIT));
        ASSERT_TRUE(searchResourcePack("json/quiz/LearnToWriteWords.json"));
        std::string tmpl = (std::filesystem::temp_directory_path() / "tracing-boards-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        cocos2d::FileUtils::getInstance()->setWritablePath(folder + "/");
        QvApp::Storage::UserDatabase::getInstance()->close();
        QvApp::Controls::ColorPicker::getInstance()->resetColor();
        QvApp::Common::Utilities::setRandomSeed(5);
        completeListener = director->getEventDispatcher()->addCustomEventListener(
            QvApp::Quiz::GameLayerEvent_RaiseLevelCompleteEvent, [this](cocos2d::EventCustom* e) {
                auto* record = static_cast<QvApp::Common::QuizStatsSchema*>(e->getUserData());
                if (record) scores.push_back(*record);
                delete record;
            });
        step();
    }
    void TearDown() override {
        director->getEventDispatcher()->removeEventListener(completeListener);
        QvApp::Controls::ColorPicker::getInstance()->resetColor();
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        director->reset();
        QvApp::Storage::UserDatabase::getInstance()->close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    template <typename Quiz>
    Quiz* open(const std::string& name, const std::string& query = "") {
        Quiz* quiz = Quiz::create();
        if (!quiz) return nullptr;
        scene->addChild(quiz);
        launch.quizName = name;
        launch.complexity = "low";
        launch.setOrder = {0, 1, 2};  // the file's own order
        launch.quizUri = "appprotocol://scene/?id=PlayGroundPage&q1={id=" + name + "}" + query;
        initResult = quiz->init(&launch);
        return quiz;
    }

    void touch(int phase, const cocos2d::Vec2& world) {
        intptr_t id = 1;
        float x = world.x, y = 320.0f - world.y;
        if (phase == 0) view->handleTouchesBegin(1, &id, &x, &y);
        if (phase == 1) view->handleTouchesMove(1, &id, &x, &y);
        if (phase == 2) view->handleTouchesEnd(1, &id, &x, &y);
    }
    // A finger along the sprite's stroke path, in world space.
    void traceAlongPath(QvApp::Controls::TraceableSprite* sprite) {
        const auto& path = sprite->pathPoints;
        ASSERT_FALSE(path.empty());
        touch(0, sprite->convertToWorldSpace(path.front()));
        for (size_t i = 1; i < path.size(); ++i) {
            const cocos2d::Vec2 a = sprite->convertToWorldSpace(path[i - 1]), b = sprite->convertToWorldSpace(path[i]);
            const int n = std::max(1, static_cast<int>(a.distance(b) / 2));
            for (int k = 1; k <= n; ++k) touch(1, a + (b - a) * (static_cast<float>(k) / n));
        }
        touch(2, sprite->convertToWorldSpace(path.back()));
    }
    void scribbleOff(QvApp::Controls::TraceableSprite* sprite) {
        const cocos2d::Size s = sprite->getContentSize();
        touch(0, sprite->convertToWorldSpace(cocos2d::Vec2(2, 2)));
        touch(1, sprite->convertToWorldSpace(cocos2d::Vec2(s.width - 2, 3)));
        touch(2, sprite->convertToWorldSpace(cocos2d::Vec2(s.width - 3, 4)));
    }
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::string folder;
    QuizLaunchInfo launch;
    bool initResult = false;
    std::vector<QvApp::Common::QuizStatsSchema> scores;
    cocos2d::EventListenerCustom* completeListener = nullptr;
};

TEST_F(TracingBoardsTest, LearnToWriteWordsPlaysThreeLettersToItsScore) {
    auto* quiz = open<QvApp::Quiz::LearnToWriteWords>("LearnToWriteWords");
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(initResult);
    EXPECT_EQ(quiz->getWordIndex(), 0);
    ASSERT_EQ(quiz->getLetters().size(), 3u);
    stepSeconds(5.6f);  // the intro: the picture moves into its box, the letters fade in
    // A scribble off the path is refused and counts nothing.
    scribbleOff(quiz->getLetterSprite(0));
    step(2);
    EXPECT_EQ(quiz->getLettersToTrace(), 3);
    for (int i = 0; i < 3; ++i) {
        traceAlongPath(quiz->getLetterSprite(i));
        stepSeconds(1.3f);
    }
    EXPECT_EQ(quiz->getLettersToTrace(), 0);
    stepSeconds(0.5f);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_GE(scores.front().stars, 1);
    // The next play shows the next word.
    EXPECT_EQ(QvApp::Quiz::LearnToWriteWords::wordCursor, 1);
}

TEST_F(TracingBoardsTest, MonsterBoardStartsOffForAFreshUserAndKeepsTheChildsLook) {
    auto* store = QvApp::Storage::DataStoreManager::getInstance()->getUser();
    auto* fresh = open<QvApp::Quiz::LearnToWriteV5>("LearnToWriteV5");
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(initResult);
    if (fresh->getToggle() == nullptr) GTEST_SKIP() << "the first set of the play order is the forced-monster set";
    EXPECT_EQ(fresh->getMonster(), nullptr);
    ASSERT_NE(fresh->getGreenBoard(), nullptr);
    EXPECT_EQ(fresh->getTracingSprite()->getPosition(), fresh->getBoardLookPosition());
    fresh->onMonsterToggled(true);
    EXPECT_TRUE(store->getBoolKey(QvApp::Quiz::LearnToWriteV5::MonsterEnabledKey, false));
    EXPECT_EQ(fresh->getGreenBoard(), nullptr);
    EXPECT_EQ(fresh->getTracingSprite()->getPosition(), fresh->getMonsterLookPosition());
    fresh->removeFromParent();
    step();
    // The next play starts in the stored look.
    auto* next = open<QvApp::Quiz::LearnToWriteV5>("LearnToWriteV5");
    ASSERT_NE(next, nullptr);
    if (next->getToggle()) {
        EXPECT_NE(next->getMonster(), nullptr);
        EXPECT_EQ(next->getGreenBoard(), nullptr);
    }
}

TEST_F(TracingBoardsTest, MonsterLaughStopsOnlyWhatItStarted) {
    auto* quiz = open<QvApp::Quiz::LearnToWriteV5>("LearnToWriteV5");
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(initResult);
    // Without the monster the drawing events start no laugh; stopping changes nothing.
    if (quiz->getMonster() == nullptr) {
        quiz->startMonsterLaugh();
        EXPECT_FALSE(quiz->isLaughing());
        quiz->stopMonsterLaugh();
        EXPECT_FALSE(quiz->isLaughing());
        quiz->onMonsterToggled(true);
    }
    quiz->startMonsterLaugh();
    EXPECT_TRUE(quiz->isLaughing());
    quiz->stopMonsterLaugh();
    EXPECT_FALSE(quiz->isLaughing());
    EXPECT_NE(quiz->getMonster()->getActionByTag(QvApp::Quiz::LearnToWriteV5::LaughEndActionTag), nullptr);
}

TEST_F(TracingBoardsTest, CrayonShelfRaisesTheCrayonOfTheColourJustSet) {
    auto* layer = cocos2d::Layer::create();
    scene->addChild(layer);
    QvApp::Schema::ColorBoardSchema yellow, olive;
    yellow.colorCode = "3";  // the palette's yellow
    yellow.x = 40;
    olive.colorCode = "9";
    olive.x = 120;
    std::vector<QvApp::Schema::ColorBoardSchema*> records = {&yellow, &olive};
    layer->addChild(QvApp::Controls::ColorPicker::getInstance()->getColorBoardWithCustomMenu(records, cocos2d::Vec2::ZERO));
    QvApp::Quiz::CrayonShelf shelf(layer);
    const auto crayons = shelf.crayons();
    ASSERT_EQ(crayons.size(), 2u);
    const float y0 = crayons[0]->getPositionY(), y1 = crayons[1]->getPositionY();
    shelf.chooseDefaultColor();
    EXPECT_EQ(shelf.raisedCrayon(), crayons[0]);
    EXPECT_FLOAT_EQ(crayons[0]->getPositionY(), y0 + 8);
    EXPECT_FLOAT_EQ(crayons[1]->getPositionY(), y1);
    // Picking the other crayon lowers the first and raises it.
    QvApp::Controls::ColorPicker::getInstance()->pickItem(static_cast<cocos2d::MenuItem*>(crayons[1]));
    shelf.onCrayonColorChanged();
    EXPECT_FLOAT_EQ(crayons[0]->getPositionY(), y0);
    EXPECT_FLOAT_EQ(crayons[1]->getPositionY(), y1 + 8);
    shelf.disableCrayons();
    EXPECT_FALSE(static_cast<cocos2d::MenuItem*>(crayons[0])->isEnabled());
}

}  // namespace
}  // namespace curiola::test

namespace curiola::test {
namespace {

// The picture tracing quiz refuses a file it cannot play, with a log line, rather than indexing
// past its sets or pictures.
TEST(LearnToTraceData, FilesWithoutTheThreeSetsOrAPictureToTraceAreRefused) {
    using QvApp::Quiz::TracingQuizData;
    auto picture = [](const std::string& type) {
        QvApp::Quiz::TracingQuizObject object;
        object.imageSet.push_back({"outline.png", type, 0, 0, 0, 0, 1});
        return object;
    };
    auto file = [&](int sets, int emptySet, const std::string& type) {
        TracingQuizData data;
        for (int i = 0; i < sets; ++i) {
            data.sets.emplace_back();
            if (i != emptySet) data.sets.back().objects.push_back(picture(type));
        }
        return data;
    };
    struct Row {
        const char* what;
        TracingQuizData data;
        bool playable;
    };
    const std::vector<Row> rows = {
        {"three sets", file(3, -1, "quiz"), true},
        {"four sets", file(4, -1, "quiz"), true},
        {"no sets", file(0, -1, "quiz"), false},
        {"two sets", file(2, -1, "quiz"), false},
        {"a set without pictures", file(3, 1, "quiz"), false},
        {"a picture without an outline", file(3, -1, "reveal"), false},
    };
    for (const Row& r : rows) {
        std::vector<std::string> lines;
        cocos2d::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(QvApp::Quiz::LearnToTrace::isPlayable(r.data), r.playable) << r.what;
        cocos2d::setLogSink(nullptr);
        EXPECT_EQ(lines.empty(), r.playable) << r.what;
    }
}

}  // namespace
}  // namespace curiola::test
