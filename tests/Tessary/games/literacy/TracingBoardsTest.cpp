// The tracing boards (monster board, gear board, word board): their cursors and launch set, the
// crayon shelf, the monster board's stored look, and the word board played to its score by traces
// along each letter's stroke path, on the shipped resource pack.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/QuizSceneUri.h"
#include "../../TessaryTestSupport.h"
#include "WrittenCharacters.h"
#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "controls/TraceableSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizEvents.h"
#include "framework/QuizManager.h"
#include "framework/QuizStatsSchema.h"
#include "games/literacy/CrayonShelf.h"
#include "games/literacy/LearnToTrace.h"
#include "games/literacy/LearnToWriteV3.h"
#include "games/literacy/LearnToWriteV6.h"
#include "games/literacy/TracingQuizData.h"
#include "games/literacy/LearnToWriteV5.h"
#include "games/literacy/LearnToWriteWords.h"
#include "games/literacy/TracingCursor.h"
#include "games/literacy/TracingLaunchSet.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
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
        EXPECT_EQ(QvApp::Quiz::Tracing::takeCursor(cursor, r.n), r.index) << r.cursor << " of " << r.n;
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
        // As the boards open: the launch's set, then a set outside the quiz data's sets refused.
        QvApp::Quiz::Tracing::TracingCursor cursor{r.set, r.cursor};
        const QvApp::Quiz::QuizLaunchInfo launch =
            QvApp::Quiz::QuizSceneUri::parse("appprotocol://scene/?id=PlayGroundPage&q1={id=LearnToWriteWords}" + r.query)
                .launchOf(0);
        QvApp::Quiz::Tracing::applyLaunchSet(cursor, launch, 3, "LearnToWriteWords");
        QvApp::Quiz::Tracing::clampSetIndex(cursor, 3);
        cocos2d::setLogSink(nullptr);
        EXPECT_EQ(cursor.currentSetIndex, r.wantSet) << r.query;
        EXPECT_EQ(cursor.characterCursor, r.wantCursor) << r.query;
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
                auto* record = static_cast<const QvApp::Common::QuizStatsSchema*>(e->getUserData());
                if (record) scores.push_back(*record);
            });
        step();
    }
    void TearDown() override {
        cocos2d::setLogSink(nullptr);
        director->getEventDispatcher()->removeEventListener(completeListener);
        QvApp::Controls::ColorPicker::getInstance()->resetColor();
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        director->reset();
        QvApp::Storage::UserDatabase::getInstance()->close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    template <typename Quiz>
    Quiz* open(const std::string& name, const std::string& query = "", int setIndex = 0) {
        Quiz* quiz = Quiz::create();
        if (!quiz) return nullptr;
        scene->addChild(quiz);
        launch = QvApp::Quiz::QuizSceneUri::parse("appprotocol://scene/?id=PlayGroundPage&q1={id=" + name + "}" + query)
                     .launchOf(0);
        launch.complexity = "low";
        launch.setOrder = {0, 1, 2};  // the file's own order
        launch.setIndex = setIndex;     // the plays of the quiz before this one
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
    // The sprite's character written stroke by stroke as a person writes it, in world space.
    void traceAlongPath(QvApp::Controls::TraceableSprite* sprite) {
        ASSERT_NE(sprite, nullptr);
        const auto strokes = writtenStrokesInWorld(sprite, 2.0f);
        ASSERT_FALSE(strokes.empty()) << "no written strokes for " << sprite->getTexture()->getPath();
        for (const auto& stroke : strokes) {
            touch(0, stroke.front());
            for (size_t i = 1; i < stroke.size(); ++i) touch(1, stroke[i]);
            touch(2, stroke.back());
        }
    }
    void scribbleOff(QvApp::Controls::TraceableSprite* sprite) {
        const cocos2d::Size s = sprite->getContentSize();
        touch(0, sprite->convertToWorldSpace(cocos2d::Vec2(2, 2)));
        touch(1, sprite->convertToWorldSpace(cocos2d::Vec2(s.width - 2, 3)));
        touch(2, sprite->convertToWorldSpace(cocos2d::Vec2(s.width - 3, 4)));
    }
    // A finger's tap on the monster toggle at the top right.
    void tapToggle(QvApp::Quiz::LearnToWriteV5* quiz) {
        cocos2d::Node* toggle = quiz->getToggle();
        ASSERT_NE(toggle, nullptr);
        const cocos2d::Size size = toggle->getContentSize();
        const cocos2d::Vec2 centre = toggle->convertToWorldSpace(cocos2d::Vec2(size.width / 2, size.height / 2));
        touch(0, centre);
        touch(2, centre);
        step(2);
    }
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Log lines while the fixture runs, and a check for one holding `text`.
    void captureLog() {
        lines.clear();
        cocos2d::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    bool logged(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    void close(cocos2d::Node* quiz) {
        if (quiz) quiz->removeFromParent();
        step();
    }

    std::vector<std::string> lines;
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
    EXPECT_EQ(QvApp::Quiz::LearnToWriteWords::cursor().characterCursor, 1);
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
    tapToggle(fresh);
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
    stepSeconds(3.0f);
    if (quiz->getMonster() == nullptr) {
        tapToggle(quiz);
        stepSeconds(1.5f);  // the character moves onto the monster's board
    }
    ASSERT_NE(quiz->getMonster(), nullptr);
    // A finger drawing the first stroke part way: the monster laughs; lifting stops only that laugh.
    const auto strokes = writtenStrokesInWorld(quiz->getTracingSprite(), 2.0f);
    ASSERT_FALSE(strokes.empty());
    ASSERT_GE(strokes.front().size(), 2u);
    const cocos2d::Vec2 from = strokes.front()[0];
    const cocos2d::Vec2 to = from + (strokes.front()[1] - from) * 0.5f;
    touch(0, from);
    touch(1, to);
    step();
    EXPECT_TRUE(quiz->isLaughing());
    touch(2, to);
    step();
    EXPECT_FALSE(quiz->isLaughing());
    EXPECT_NE(quiz->getMonster()->getActionByTag(QvApp::Quiz::LearnToWriteV5::LaughEndActionTag), nullptr);

    // A third of the first stroke, lifted, leaves the character open (on a character small beside
    // the tracing reach, it covered the whole path and ended the play); the next drawing laughs again.
    const auto& first = strokes.front();
    const size_t third = first.size() / 3;
    ASSERT_GE(third, 4u);
    touch(0, first[0]);
    for (size_t i = 1; i <= third; ++i) touch(1, first[i]);
    touch(2, first[third]);
    stepSeconds(0.5f);
    EXPECT_FALSE(quiz->isCompleted()) << "a third of one stroke accepted the whole character";
    EXPECT_FALSE(quiz->isLaughing());
    touch(0, first[third]);
    touch(1, first[third + 1]);
    step();
    EXPECT_TRUE(quiz->isLaughing()) << "the second drawing did not start the laugh";
    touch(2, first[third + 1]);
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

// A catalogue set's object list, put back as it was when the test is done with it.
class CatalogueEdit {
public:
    explicit CatalogueEdit(const std::string& name)
        : _set(QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(name)) {
        if (_set) _saved = _set->objects;
    }
    ~CatalogueEdit() {
        if (_set) _set->objects = _saved;
    }
    CatalogueEdit(const CatalogueEdit&) = delete;
    CatalogueEdit& operator=(const CatalogueEdit&) = delete;
    QvApp::Schema::RealWorldTypeSchema* set() const { return _set; }
    const std::vector<QvApp::Schema::RealWorldObjectSchema*>& saved() const { return _saved; }

private:
    QvApp::Schema::RealWorldTypeSchema* _set;
    std::vector<QvApp::Schema::RealWorldObjectSchema*> _saved;
};

// A quiz's sets in the quiz manager, put back as they were.
class QuizSetsEdit {
public:
    explicit QuizSetsEdit(const std::string& quizName) : _data(QvApp::Quiz::QuizManager::getInstance()->getQuizData(quizName)) {
        if (_data)
            for (const auto& set : _data->sets) _saved.push_back(*set);
    }
    ~QuizSetsEdit() {
        if (_data)
            for (size_t i = 0; i < _saved.size(); ++i) *_data->sets[i] = _saved[i];
    }
    QuizSetsEdit(const QuizSetsEdit&) = delete;
    QuizSetsEdit& operator=(const QuizSetsEdit&) = delete;
    QvApp::Quiz::QuizData* data() const { return _data; }

private:
    QvApp::Quiz::QuizData* _data;
    std::vector<QvApp::Quiz::QuizSet> _saved;
};

// The skip rule: a board whose catalogue set holds fewer characters than its set's list refuses the
// play at a character past the catalogue's end, with a log line, and stores no score.
TEST_F(TracingBoardsTest, CatalogueSetShorterThanTheSetsListIsSkipped) {
    struct Row {
        std::string quiz;
        std::function<cocos2d::Node*()> open;
        int* cursor;
    };
    const std::vector<Row> rows = {
        {"LearnToWriteV3", [this] { return open<QvApp::Quiz::LearnToWriteV3>("LearnToWriteV3"); },
         &QvApp::Quiz::LearnToWriteV3::cursor().characterCursor},
        {"LearnToWriteV5", [this] { return open<QvApp::Quiz::LearnToWriteV5>("LearnToWriteV5"); },
         &QvApp::Quiz::LearnToWriteV5::cursor().characterCursor},
        {"LearnToWriteV6", [this] { return open<QvApp::Quiz::LearnToWriteV6>("LearnToWriteV6"); },
         &QvApp::Quiz::LearnToWriteV6::cursor().characterCursor},
    };
    for (const Row& r : rows) {
        QvApp::Quiz::QuizData* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData(r.quiz);
        ASSERT_NE(data, nullptr) << r.quiz;
        // Every catalogue set the quiz reads keeps its first character only.
        std::set<std::string> sources;
        for (const auto& set : data->sets) sources.insert(set->objectSrc);
        std::vector<std::unique_ptr<CatalogueEdit>> edits;
        for (const auto& name : sources) {
            edits.push_back(std::make_unique<CatalogueEdit>(name));
            ASSERT_NE(edits.back()->set(), nullptr) << r.quiz << " " << name;
            edits.back()->set()->objects.resize(1);
        }
        *r.cursor = 1;
        QvApp::Quiz::LearnToWriteV3::setCursors() = {};  // the cursor is the next play's set's
        captureLog();
        cocos2d::Node* quiz = r.open();
        ASSERT_NE(quiz, nullptr) << r.quiz;
        EXPECT_FALSE(initResult) << r.quiz;
        EXPECT_TRUE(logged(r.quiz)) << r.quiz;
        stepSeconds(1.0f);
        EXPECT_TRUE(scores.empty()) << r.quiz;
        close(quiz);
    }
}

// The word board's index runs over seventeen words, or over the set's words when it has fewer.
TEST_F(TracingBoardsTest, WordIndexWrapsAtSeventeenOrTheSetSize) {
    using QvApp::Quiz::LearnToWriteWords;
    QvApp::Quiz::QuizData* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData("LearnToWriteWords");
    ASSERT_NE(data, nullptr);
    CatalogueEdit words(data->sets.front()->customKey2);
    ASSERT_NE(words.set(), nullptr);
    ASSERT_FALSE(words.saved().empty());
    struct Row {
        int size, cursor, index, next;
    };
    const std::vector<Row> rows = {
        {17, 16, 16, 0}, {20, 16, 16, 0}, {20, 17, 0, 1},  // more than seventeen words: the last ones never play
        {5, 4, 4, 0},    {5, 9, 0, 1},    {3, 2, 2, 0},    // fewer: the index stays inside the set
    };
    for (const Row& r : rows) {
        std::vector<QvApp::Schema::RealWorldObjectSchema*> list;
        for (int i = 0; i < r.size; ++i) list.push_back(words.saved()[static_cast<size_t>(i) % words.saved().size()]);
        words.set()->objects = list;
        LearnToWriteWords::cursor().currentSetIndex = 0;
        LearnToWriteWords::cursor().characterCursor = r.cursor;
        auto* quiz = open<LearnToWriteWords>("LearnToWriteWords");
        ASSERT_NE(quiz, nullptr);
        EXPECT_TRUE(initResult) << r.size << " words, cursor " << r.cursor;
        EXPECT_EQ(quiz->getWordIndex(), r.index) << r.size << " words, cursor " << r.cursor;
        EXPECT_EQ(LearnToWriteWords::cursor().characterCursor, r.next) << r.size << " words, cursor " << r.cursor;
        close(quiz);
    }
}

// A word that cannot fill the three letter cells (shorter, or a letter the catalogue lacks) is
// refused for the next word; with none left the play is skipped. One process per row: the catalogue
// keeps the lookups it filtered once.
enum class WordEdit { OneLetter, FirstLettersMissing, NoWordWritable };
struct UnwritableWordRow {
    std::string what;
    WordEdit edit;
};
inline void PrintTo(const UnwritableWordRow& row, std::ostream* os) { *os << row.what; }

class UnwritableWordsTest : public TracingBoardsTest, public ::testing::WithParamInterface<UnwritableWordRow> {};

TEST_P(UnwritableWordsTest, RefusedForTheNextWord) {
    using QvApp::Quiz::LearnToWriteWords;
    QvApp::Quiz::QuizData* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData("LearnToWriteWords");
    ASSERT_NE(data, nullptr);
    const QvApp::Quiz::QuizSet& set = *data->sets.front();
    CatalogueEdit words(set.customKey2);
    CatalogueEdit letters(set.objectSrc);
    ASSERT_NE(words.set(), nullptr);
    ASSERT_NE(letters.set(), nullptr);
    ASSERT_GE(words.saved().size(), 3u);
    std::vector<std::string> kinds;
    for (auto* w : words.saved()) kinds.push_back(w->kind);
    auto* loc = QvApp::Common::ResourceLoader::getInstance();
    auto text = [&](size_t i) {
        std::string t = loc->getLocString(kinds[i]);
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    const std::string first = text(0), second = text(1);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);

    int want = -1;  // -1: skipped
    switch (GetParam().edit) {
        case WordEdit::OneLetter:
            words.saved()[0]->kind = "alphabet_a";  // a real text of one letter
            want = 1;
            break;
        case WordEdit::FirstLettersMissing: {
            // The first letters of the first two words leave the catalogue: the first word holding
            // neither is taken.
            std::vector<QvApp::Schema::RealWorldObjectSchema*> kept;
            for (auto* l : letters.saved())
                if (l->id != set.customKey3 + "_" + first.substr(0, 1) && l->id != set.customKey3 + "_" + second.substr(0, 1))
                    kept.push_back(l);
            letters.set()->objects = kept;
            for (size_t i = 2; i < std::min<size_t>(17, kinds.size()) && want < 0; ++i)
                if (text(i).find(first[0]) == std::string::npos && text(i).find(second[0]) == std::string::npos)
                    want = static_cast<int>(i);
            ASSERT_GE(want, 2);
            break;
        }
        case WordEdit::NoWordWritable:
            for (auto* w : words.saved()) w->kind = "no_such_word";
            break;
    }
    LearnToWriteWords::cursor().currentSetIndex = 0;
    LearnToWriteWords::cursor().characterCursor = 0;
    captureLog();
    auto* quiz = open<LearnToWriteWords>("LearnToWriteWords");
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(initResult, want >= 0);
    EXPECT_TRUE(logged("LearnToWriteWords"));
    if (want >= 0) {
        EXPECT_EQ(quiz->getWordIndex(), want);
        EXPECT_EQ(LearnToWriteWords::cursor().characterCursor, want + 1);
        ASSERT_EQ(quiz->getLetters().size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_NE(quiz->getLetterSprite(i), nullptr);
    } else {
        stepSeconds(1.0f);
        EXPECT_TRUE(scores.empty());
    }
    close(quiz);
    for (size_t i = 0; i < kinds.size(); ++i) words.saved()[i]->kind = kinds[i];
}

INSTANTIATE_TEST_SUITE_P(Words, UnwritableWordsTest,
                         ::testing::Values(UnwritableWordRow{"OneLetterWord", WordEdit::OneLetter},
                                           UnwritableWordRow{"FirstLettersMissing", WordEdit::FirstLettersMissing},
                                           UnwritableWordRow{"NoWordWritable", WordEdit::NoWordWritable}),
                         [](const ::testing::TestParamInfo<UnwritableWordRow>& info) { return info.param.what; });

// The word board takes away the listeners it added and no other: a listener someone else put on
// the same trace event keeps hearing it.
TEST_F(TracingBoardsTest, WordBoardRemovesOnlyItsOwnListeners) {
    auto* quiz = open<QvApp::Quiz::LearnToWriteWords>("LearnToWriteWords");
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(initResult);
    const std::string name = quiz->getLetterSprite(0)->eventNames[2];
    auto* dispatcher = director->getEventDispatcher();
    const size_t withBoard = dispatcher->getListenerCount(name);
    int heard = 0;
    auto* other = dispatcher->addCustomEventListener(name, [&heard](cocos2d::EventCustom*) { ++heard; });
    EXPECT_EQ(dispatcher->getListenerCount(name), withBoard + 1);
    close(quiz);
    step();
    EXPECT_EQ(dispatcher->getListenerCount(name), 1u);  // the board's own are gone, the other stays
    dispatcher->dispatchCustomEvent(name, nullptr);
    EXPECT_EQ(heard, 1);
    dispatcher->removeEventListener(other);
}

// The forced monster look of the "shape_2" set writes nothing to the user store: neither for a
// fresh user nor over the child's stored choice.
TEST_F(TracingBoardsTest, ForcedMonsterLookWritesNothing) {
    using QvApp::Quiz::LearnToWriteV5;
    QuizSetsEdit sets("LearnToWriteV5");
    ASSERT_NE(sets.data(), nullptr);
    for (auto& set : sets.data()->sets) set->id = "shape_2";
    auto* store = QvApp::Storage::DataStoreManager::getInstance()->getUser();
    for (const char* stored : {"", "false"}) {
        if (*stored) store->setKey(LearnToWriteV5::MonsterEnabledKey, stored, -1);
        auto* quiz = open<LearnToWriteV5>("LearnToWriteV5");
        ASSERT_NE(quiz, nullptr);
        ASSERT_TRUE(initResult);
        EXPECT_EQ(quiz->getToggle(), nullptr) << stored;
        EXPECT_NE(quiz->getMonster(), nullptr) << stored;
        EXPECT_EQ(quiz->getGreenBoard(), nullptr) << stored;
        stepSeconds(0.5f);
        close(quiz);
        EXPECT_EQ(store->hasKey(LearnToWriteV5::MonsterEnabledKey), *stored != 0) << stored;
        if (*stored) {
            EXPECT_EQ(store->getKey(LearnToWriteV5::MonsterEnabledKey), stored);
        }
    }
}

// The blackboard without tracing data, or without an entry for its character, shows no candies and
// still ends with its score after the trace.
TEST_F(TracingBoardsTest, BlackboardWithoutCandyDataStillEnds) {
    using QvApp::Quiz::LearnToWriteV3;
    struct Row {
        std::string what, tracingFile;  // the sets' "customKey1"
    };
    const std::vector<Row> rows = {
        {"no tracing data", "no_such_tracing_data"},
        {"no entry for the character", ""},  // each set reads the other set's file
    };
    for (const Row& r : rows) {
        QuizSetsEdit sets("LearnToWriteV3");
        ASSERT_NE(sets.data(), nullptr);
        auto& list = sets.data()->sets;
        ASSERT_GE(list.size(), 2u);
        if (r.tracingFile.empty()) {
            const std::string first = list.front()->customKey1;
            for (size_t i = 0; i + 1 < list.size(); ++i) list[i]->customKey1 = list[i + 1]->customKey1;
            list.back()->customKey1 = first;
        } else {
            for (auto& set : list) set->customKey1 = r.tracingFile;
        }
        scores.clear();
        LearnToWriteV3::cursor() = {};
        LearnToWriteV3::setCursors() = {};
        auto* quiz = open<LearnToWriteV3>("LearnToWriteV3");
        ASSERT_NE(quiz, nullptr);
        ASSERT_TRUE(initResult) << r.what;
        EXPECT_TRUE(quiz->getCandyPositions().empty()) << r.what;
        stepSeconds(1.0f);
        traceAlongPath(quiz->getTracingSprite());
        stepSeconds(8.0f);
        EXPECT_TRUE(quiz->getCandies().empty()) << r.what;
        EXPECT_TRUE(quiz->isCompleted()) << r.what;
        EXPECT_EQ(scores.size(), 1u) << r.what;
        close(quiz);
    }
}

// The blackboard's plays walk through its sets, letters and numbers in turn: each set shows its own
// characters one after another, whatever the other set showed in between (a cursor shared by the
// sets showed every other letter, and only the first ten).
TEST_F(TracingBoardsTest, BlackboardPlaysEachSetsCharactersInTurn) {
    using QvApp::Quiz::LearnToWriteV3;
    LearnToWriteV3::cursor() = {};
    LearnToWriteV3::setCursors() = {};
    std::vector<std::pair<std::string, int>> shown;
    for (int play = 0; play < 6; ++play) {
        auto* quiz = open<LearnToWriteV3>("LearnToWriteV3", "", play);
        ASSERT_NE(quiz, nullptr);
        ASSERT_TRUE(initResult);
        const std::string set = QvApp::Quiz::QuizManager::getInstance()->getQuizData("LearnToWriteV3")->sets[play % 2]->id;
        shown.emplace_back(set, quiz->getCharacterIndex());
        close(quiz);
    }
    const std::vector<std::pair<std::string, int>> want = {{"letters", 0}, {"numbers", 0}, {"letters", 1},
                                                           {"numbers", 1}, {"letters", 2}, {"numbers", 2}};
    EXPECT_EQ(shown, want);
}

}  // namespace
}  // namespace curiola::test
