// How a play opens: the scene link read once into launch records, the one call that gives a quiz
// its data and the set of the play (and its one failure rule), and the score record a finished
// quiz hands over.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../TessaryTestSupport.h"
#include "2d/Scene.h"
#include "FrameworkTestSupport.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizController.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "framework/QuizSceneUri.h"
#include "framework/QuizStatsSchema.h"
#include "platform/FileUtils.h"

using namespace cocos2d;
using QvApp::Common::QuizStatsSchema;
using QvApp::Quiz::PlaySetChoice;
using QvApp::Quiz::QuizBaseLayer;
using QvApp::Quiz::QuizController;
using QvApp::Quiz::QuizLaunchInfo;
using QvApp::Quiz::QuizManager;
using QvApp::Quiz::QuizPlayData;
using QvApp::Quiz::QuizSceneUri;

namespace {

// Collects the log lines written during its lifetime. The sink holds a pointer to this object, so
// the object must stay where it is until its destructor removes the sink. There is a single sink
// and the destructor sets it to null, so captures are used one after another and not nested.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { setLogSink(nullptr); }
    // Counts the lines that contain the text, not its occurrences: a line with the text twice adds
    // 1.
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

// The page id already follows the question mark, so a query passed in starts with an ampersand or
// is empty.
std::string link(const std::string& query) { return "appprotocol://scene/?id=PlayGroundPage" + query; }

// ---- the link, read once ----

TEST(QuizLaunchRecord, ScenesLinksGiveEachListedQuizItsRecord) {
    struct Expected {
        std::string name;
        std::string linkSet;
    };
    struct Row {
        const char* what;
        std::string query;
        std::vector<Expected> listed;
        std::string setId;
        bool skipped, completed;
        const char* logged;  // a line the reading logs; null: none
    };
    // Sets are kept as text, so "99" and "x" come through unjudged; checking them against the
    // quiz's data is left to the later reading as an index. Both spellings, q1_set=2 and set=1
    // inside the braces, end in the same field. Only the exact word "true" raises a flag, which is
    // why quizCompleted=1 leaves it down.
    const Row rows[] = {
        {"one quiz", "&q1={id=A}", {{"A", ""}}, "", false, false, nullptr},
        {"q1..q3 in order", "&q1={id=A}&q2={id=B}&q3={id=C}", {{"A", ""}, {"B", ""}, {"C", ""}}, "", false, false, nullptr},
        {"a set beside its quiz", "&q1={id=A}&q1_set=2&q2={id=B}", {{"A", "2"}, {"B", ""}}, "", false, false, nullptr},
        {"a set inside the braces", "&q1={id=A}&q2={id=B,set=1}", {{"A", ""}, {"B", "1"}}, "", false, false, nullptr},
        {"a set out of range is carried as written", "&q1={id=A}&q1_set=99", {{"A", "99"}}, "", false, false, nullptr},
        {"a set that is no number is carried as written", "&q1={id=A}&q1_set=x", {{"A", "x"}}, "", false, false, nullptr},
        {"the list ends at the first gap", "&q1={id=A}&q3={id=C}", {{"A", ""}}, "", false, false, nullptr},
        {"the scene's set id", "&q1={id=A}&set_id=s2", {{"A", ""}}, "s2", false, false, nullptr},
        {"after a skip", "&q1={id=A}&quizSkipped=true", {{"A", ""}}, "", true, false, nullptr},
        {"after a completion", "&q1={id=A}&quizCompleted=true", {{"A", ""}}, "", false, true, nullptr},
        {"a flag other than true", "&q1={id=A}&quizSkipped=false&quizCompleted=1", {{"A", ""}}, "", false, false, nullptr},
        {"a play list", "&type=play", {}, "", false, false, nullptr},
        {"no quiz at all", "", {}, "", false, false, "names no quiz"},
        {"an unclosed brace", "&q1={id=A", {{"A", ""}}, "", false, false, "unclosed"},
        {"a broken escape", "&q1={id=%zz}&q1_set=%", {{"%zz", "%"}}, "", false, false, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        LogCapture log;
        const QuizSceneUri scene = QuizSceneUri::parse(link(r.query));
        // Fatal on purpose: the loop below indexes the expected list and the scene's list
        // together.
        ASSERT_EQ(scene.listed.size(), r.listed.size());
        for (size_t i = 0; i < r.listed.size(); ++i) {
            const QuizLaunchInfo launch = scene.launchOf(i);
            EXPECT_EQ(launch.quizName, r.listed[i].name);
            EXPECT_EQ(launch.linkSet, r.listed[i].linkSet);
            EXPECT_EQ(launch.setId, r.setId) << "every quiz of the scene gets its set id";
            EXPECT_EQ(launch.skipped, r.skipped);
            EXPECT_EQ(launch.completed, r.completed);
        }
        if (r.logged) {
            EXPECT_EQ(log.count(r.logged), 1);
        } else {
            // An empty list is not an error in itself: the play list row lists no quiz either and
            // must not log this line.
            EXPECT_EQ(log.count("names no quiz"), 0);
        }
    }
    // Past the list: the scene's own fields and no quiz.
    const QuizLaunchInfo past = QuizSceneUri::parse(link("&q1={id=A}&set_id=s")).launchOf(5);
    // The link lists one quiz, so index 5 is well past the end; the call must still return a
    // usable record instead of failing.
    EXPECT_EQ(past.quizName, "");
    EXPECT_EQ(past.setId, "s");
}

TEST(QuizLaunchRecord, TheLinkSetReadAsAnIndexOrByItsLeadingDigits) {
    struct Row {
        const char* linkSet;
        int setCount;
        int index;    // strict: plain digits naming one of the sets, else -1
        int leading;  // leading digits, 0 without any
    };
    // With 3 sets the valid indexes are 0 to 2, so "3" gives -1 as an index but 3 as a leading
    // number. "1x" is refused by the strict reading and gives 1 by the other. Leading zeros are
    // accepted: "007" of 8 sets is 7. A number too long for an int comes back as 999999999 instead
    // of overflowing.
    const Row rows[] = {
        {"", 3, -1, 0},         {"0", 3, 0, 0},        {"2", 3, 2, 2},          {"3", 3, -1, 3},
        {"-1", 3, -1, 0},       {"1x", 3, -1, 1},      {"x1", 3, -1, 0},        {" 1", 3, -1, 0},
        {"007", 8, 7, 7},       {"2", 0, -1, 2},       {"99999999999", 3, -1, 999999999},
    };
    for (const Row& r : rows) {
        QuizLaunchInfo launch;
        launch.linkSet = r.linkSet;
        EXPECT_EQ(launch.linkSetIndex(r.setCount), r.index) << '"' << r.linkSet << "\" of " << r.setCount;
        EXPECT_EQ(launch.linkSetLeadingNumber(), r.leading) << '"' << r.linkSet << '"';
    }
    QuizLaunchInfo launch;
    launch.linkSet = "1";
    EXPECT_TRUE(launch.opensLinkSet());
    launch.skipped = true;
    EXPECT_FALSE(launch.opensLinkSet()) << "the reload after a skip keeps what the child chose";
    // Lowered again so that the next check sees the completed flag alone.
    launch.skipped = false;
    launch.completed = true;
    EXPECT_FALSE(launch.opensLinkSet()) << "the reload after a completion too";
}

// ---- the opening of a play ----

// A quiz that opens its play with the one call and plays when it got a set.
class OpeningQuiz : public QuizBaseLayer {
public:
    static OpeningQuiz* create() { return QvApp::Quiz::createQuizLayer<OpeningQuiz>(); }
    // Returns whether the opening gave a play, so a refused choice or missing data makes init
    // itself fail. choice and ownFile are read here and must be set before the call.
    bool init(QuizLaunchInfo* info) override {
        QuizBaseLayer::init(info);
        if (info) setOwnLaunchInfo(*info);
        opened = ownFile.empty() ? openPlayData(choice) : openOwnPlayData(ownFile, choice);
        return static_cast<bool>(opened);
    }
    PlaySetChoice choice;
    std::string ownFile;  // read afresh instead of the launch name's data when set
    QuizPlayData opened;
};

// Gives each test a temporary folder with a json/quiz directory on the search path, an initialized
// manager and a running scene to hold the quizzes.
class QuizPlayOpening : public curiola::test::TempUserStoreTest {
protected:
    // The order counts: the base class comes first because folder is used right after it, and the
    // search path is set before the manager initializes.
    void SetUp() override {
        TempUserStoreTest::SetUp();
        std::filesystem::create_directories(folder + "/json/quiz");
        auto* director = curiola::test::resetDirectorToDesignSize();
        ASSERT_TRUE(curiola::test::searchResourcePack(QuizManager::QuizInfoStorePath, {folder + "/"}));
        manager = QuizManager::getInstance();
        manager->Initialize();
        manager->setPlayListPosition(0);
        director->runWithScene(Scene::create());
        // runWithScene only queues the scene; one frame makes it the running scene, to which the
        // tests add their quizzes.
        director->mainLoop(1.0f / 60);
    }
    void TearDown() override {
        // The creator is static and would outlive the test that set it. Clearing it here also
        // covers a test that stopped at a fatal check.
        QuizController::setQuizLayerCreator(nullptr);
        FileUtils::getInstance()->setSearchPaths({});
        Director::getInstance()->reset();
        TempUserStoreTest::TearDown();
    }
    void writeQuiz(const std::string& name, const std::string& sets) {
        // sets is pasted between the brackets as raw JSON, so an empty string gives a quiz with an
        // empty list. The stream is a temporary, closed at the end of the statement, so the file
        // is complete before a quiz reads it.
        std::ofstream(folder + "/json/quiz/" + name + ".json") << "{\"id\": \"" << name << "\", \"sets\": [" << sets << "]}";
    }
    // Opens a quiz the way a scene would and leaves init's answer in initResult, since the return
    // value is the quiz itself. The scene's reference keeps the quiz alive until the test removes
    // it. Whatever quizName the launch carries is replaced by name.
    OpeningQuiz* open(const std::string& name, PlaySetChoice choice, QuizLaunchInfo launch = QuizLaunchInfo()) {
        auto* quiz = OpeningQuiz::create();
        if (!quiz) return nullptr;
        Director::getInstance()->getRunningScene()->addChild(quiz);
        // init receives a plain pointer, so the record is kept for the whole test. Each record has
        // its own allocation, so its address holds when the vector grows.
        launches.push_back(std::make_unique<QuizLaunchInfo>(std::move(launch)));
        launches.back()->quizName = name;
        quiz->choice = std::move(choice);
        initResult = quiz->init(launches.back().get());
        return quiz;
    }
    QuizManager* manager = nullptr;
    std::vector<std::unique_ptr<QuizLaunchInfo>> launches;
    bool initResult = false;
};

PlaySetChoice ownIndex(int index) {
    PlaySetChoice choice;
    // The rule ignores the number it is called with, so a test can ask for an index that the data
    // does not have.
    choice.index = [index](int) { return index; };
    return choice;
}


TEST_F(QuizPlayOpening, AQuizThatCannotOpenItsPlayLogsOneLineNamingItAndTheReason) {
    const std::string twoSets = R"({"id": "first"}, {"id": "second"})";
    struct Row {
        const char* name;
        const char* sets;  // null: no file
        PlaySetChoice choice;
        const char* reason;  // null: it plays
    };
    // Two sets allow the indexes 0 and 1, so 2 is the first one too far and -1 the first one too
    // low. "No file" and "no sets" are separate rows because they give different reasons. The last
    // two rows play, one by its own rule and one with the default choice.
    const Row rows[] = {
        {"OpeningNoFile", nullptr, PlaySetChoice(), "no quiz data \"json/quiz/OpeningNoFile.json\""},
        {"OpeningNoSets", "", PlaySetChoice(), "has no sets in \"json/quiz/OpeningNoSets.json\""},
        {"OpeningBeyond", twoSets.c_str(), ownIndex(2), "set 2 is not one of its 2 sets"},
        {"OpeningNegative", twoSets.c_str(), ownIndex(-1), "set -1 is not one of its 2 sets"},
        {"OpeningOwnRule", twoSets.c_str(), ownIndex(1), nullptr},
        {"OpeningOrder", twoSets.c_str(), PlaySetChoice(), nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A null leaves the file out, while an empty string writes a file with no sets.
        if (r.sets) writeQuiz(r.name, r.sets);
        LogCapture log;
        OpeningQuiz* quiz = open(r.name, r.choice);
        ASSERT_NE(quiz, nullptr);
        if (r.reason) {
            EXPECT_FALSE(initResult);
            EXPECT_EQ(quiz->opened.set, nullptr);
            // The whole line is matched, for example "OpeningBeyond: set 2 is not one of its 2
            // sets; the quiz is skipped". The next check counts every line that starts a message
            // with the quiz's name, so a second complaint would fail it.
            EXPECT_EQ(log.count(std::string(r.name) + ": " + r.reason + "; the quiz is skipped"), 1);
            EXPECT_EQ(log.count(std::string(r.name) + ": "), 1) << "one line of the quiz, nothing more";
            EXPECT_EQ(quiz->getCurrentSetId(), "");
        } else {
            EXPECT_TRUE(initResult);
            ASSERT_NE(quiz->opened.set, nullptr);
            // The set is a pointer into the play's own data, at the index reported beside it. It
            // is not a copy, so it is good only as long as that data.
            EXPECT_EQ(quiz->opened.set, quiz->opened.data->sets[static_cast<size_t>(quiz->opened.setIndex)].get());
            EXPECT_EQ(quiz->getCurrentSetId(), quiz->opened.set->id) << "the set of the play is the current set";
            EXPECT_TRUE(log.lines.empty());
        }
        quiz->removeFromParent();
    }
    // The captures made in the loop are gone by now, so this one has the sink to itself.
    LogCapture log;
    OpeningQuiz* unnamed = open("", PlaySetChoice());
    EXPECT_FALSE(initResult);
    EXPECT_EQ(log.count("the launch record names no quiz"), 1);
    unnamed->removeFromParent();
}

TEST_F(QuizPlayOpening, AQuizWithAFileOfItsOwnReadsEverySetOfItAfreshAndNamesItWhenItCannot) {
    writeQuiz("OpeningOwnFile", R"({"id": "a"}, {"id": "b"}, {"id": "c"})");
    struct Row {
        const char* launchName;
        const char* ownFile;
        const char* reason;  // null: it plays
    };
    // The launch name has no file in the first two rows, which shows that the data comes from
    // ownFile. In the third row the file is there, and the opening is still refused because the
    // launch record has no name.
    const Row rows[] = {
        {"OpeningQuizWithoutAFile", "OpeningOwnFile", nullptr},
        {"OpeningQuizWithoutAFile", "OpeningNoOwnFile", "no quiz data \"json/quiz/OpeningNoOwnFile.json\""},
        {"", "OpeningOwnFile", "the launch record names no quiz"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ownFile);
        LogCapture log;
        auto* quiz = OpeningQuiz::create();
        ASSERT_NE(quiz, nullptr);
        Director::getInstance()->getRunningScene()->addChild(quiz);
        quiz->ownFile = r.ownFile;
        launches.push_back(std::make_unique<QuizLaunchInfo>());
        launches.back()->quizName = r.launchName;
        // init is called directly because ownFile must be set between creating the quiz and
        // opening it, and the fixture's open has no place for that.
        const bool played = quiz->init(launches.back().get());
        if (r.reason) {
            EXPECT_FALSE(played);
            EXPECT_EQ(log.count(r.reason), 1);
            EXPECT_EQ(quiz->opened.fresh, nullptr);
        } else {
            ASSERT_TRUE(played);
            ASSERT_NE(quiz->opened.fresh, nullptr) << "the play keeps its own read";
            // data points into the copy owned by fresh, so the two live and end together.
            EXPECT_EQ(quiz->opened.data, quiz->opened.fresh.get());
            EXPECT_EQ(quiz->opened.data->sets.size(), 3u) << "every set of the file";
            EXPECT_EQ(quiz->getCurrentSetId(), quiz->opened.set->id);
            // Two plays read two copies: a play that changes its data leaves the next one whole.
            quiz->opened.data->sets.clear();
            // The second quiz opens while the first is still in the scene with its list emptied,
            // so a shared copy would show up as 0 sets.
            auto* again = OpeningQuiz::create();
            Director::getInstance()->getRunningScene()->addChild(again);
            again->ownFile = r.ownFile;
            ASSERT_TRUE(again->init(launches.back().get()));
            EXPECT_EQ(again->opened.data->sets.size(), 3u);
            again->removeFromParent();
        }
        quiz->removeFromParent();
    }
}

TEST_F(QuizPlayOpening, TheSceneSetIdPicksItsSetOnlyWhenAskedAndOnlyWhenASetHasIt) {
    writeQuiz("OpeningSceneSet", R"({"id": "a"}, {"id": "b"}, {"id": "c"})");
    struct Row {
        const char* setId;
        bool sceneSetId;
        const char* want;  // "": the launch order's set
    };
    const Row rows[] = {
        {"c", true, "c"}, {"b", true, "b"}, {"c", false, ""}, {"zz", true, ""}, {"", true, ""},
    };
    for (const Row& r : rows) {
        QuizLaunchInfo launch;
        launch.setId = r.setId;
        // Order 0, 1, 2 with position 0 leads to set "a". The ids asked for are "b" and "c", so a
        // set picked by id can be told from a fallback to the launch order.
        launch.setOrder = {0, 1, 2};
        launch.setIndex = 0;  // the launch order gives "a"
        PlaySetChoice choice;
        choice.sceneSetId = r.sceneSetId;
        OpeningQuiz* quiz = open("OpeningSceneSet", choice, launch);
        ASSERT_NE(quiz->opened.set, nullptr) << r.setId;
        // An empty want stands for the launch order's set, so it is replaced by "a" before
        // comparing.
        EXPECT_EQ(quiz->opened.set->id, *r.want ? r.want : "a") << r.setId << " " << r.sceneSetId;
        EXPECT_EQ(quiz->getCurrentSetId(), quiz->opened.set->id);
        quiz->removeFromParent();
    }
}

// Through the controller: a quiz whose opening fails is skipped without a score, and the next quiz
// of the list plays.
TEST_F(QuizPlayOpening, TheControllerSkipsAQuizThatCannotOpenItsPlayWithoutAScore) {
    const std::string first = "BalloonPopQuiz";
    const std::string second = "BalanceQuiz";
    // The name is captured by value because the controller keeps this function until TearDown,
    // after the test's local strings are gone.
    QuizController::setQuizLayerCreator([first](const std::string& name) -> QuizBaseLayer* {
        OpeningQuiz* quiz = OpeningQuiz::create();
        // Set before the layer is handed back, so the choice is already in place when the
        // controller initializes it.
        if (name == first) quiz->choice = ownIndex(1000);  // a set its data does not have
        return quiz;
    });
    LogCapture log;
    QuizController* c = QuizController::create(link("&q1={id=" + first + "}&q2={id=" + second + "}"));
    Director::getInstance()->getRunningScene()->addChild(c);
    // A few frames give the controller time to drop the first quiz and open the second.
    for (int i = 0; i < 3; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    // The text stops before the number of sets, since that depends on the quiz's real data and not
    // on a file written here.
    EXPECT_EQ(log.count(first + ": set 1000 is not one of its"), 1);
    ASSERT_NE(c->getCurrentLayer(), nullptr);
    EXPECT_EQ(c->getCurrentLayer()->getOwnLaunchInfo().quizName, second);
    EXPECT_TRUE(c->getCurrentLayer()->getOwnLaunchInfo().skipped) << "the next quiz opens as after a skip";
    const auto& scores = manager->getScoreRecord().quizList;
    const auto entry = scores.find(first);
    // Either form counts as no score: no entry for the quiz, or an entry with zero plays.
    EXPECT_TRUE(entry == scores.end() || entry->second.nQuizPlayed == 0) << "no score for a quiz that could not be played";
}

// ---- the score record ----

// The finished quiz owns its record while it raises the level-complete event: every listener reads
// the same record, none frees it, and nobody listening loses nothing (no leak under the sanitizers).
TEST_F(QuizPlayOpening, TheScoreRecordStaysWithTheLayerThatRaisesIt) {
    writeQuiz("OpeningScore", R"({"id": "only"})");
    OpeningQuiz* quiz = open("OpeningScore", PlaySetChoice());
    ASSERT_TRUE(initResult);
    quiz->incrementCorrectAttempts();
    quiz->incrementCorrectAttempts();
    quiz->incrementWrongAttempts();

    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<const QuizStatsSchema*> seen;
    // Values are copied out during the event, because the record belongs to the raising layer and
    // may be gone after the call. The pointers in seen are kept only to compare addresses.
    std::vector<QuizStatsSchema> kept;
    auto* first = dispatcher->addCustomEventListener(QvApp::Quiz::GameLayerEvent_RaiseLevelCompleteEvent,
                                                     [&](EventCustom* e) {
                                                         auto* record = static_cast<const QuizStatsSchema*>(e->getUserData());
                                                         seen.push_back(record);
                                                         // A null is still noted in seen, so the check after
                                                         // the event reports it instead of the listener
                                                         // crashing here.
                                                         if (record) kept.push_back(*record);
                                                     });
    auto* second = dispatcher->addCustomEventListener(
        QvApp::Quiz::GameLayerEvent_RaiseLevelCompleteEvent,
        [&](EventCustom* e) { seen.push_back(static_cast<const QuizStatsSchema*>(e->getUserData())); });
    quiz->raiseLevelCompleteEvent();
    // Both listeners refer to local variables and must be removed before these go out of scope.
    // Removing them also sets up the last call, which has to raise the event with nobody
    // listening.
    dispatcher->removeEventListener(first);
    dispatcher->removeEventListener(second);

    // The dispatch runs inside the raising call, so both listeners have already answered when this
    // line is reached.
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]) << "one record, shared by the listeners";
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].correctAttempts, 2);
    EXPECT_EQ(kept[0].wrongAttempts, 1);
    // Two correct and one wrong attempt make 3 in total. The stars are held only to the range from
    // 1 to MaxStars, so the rating rule can change without breaking this test.
    EXPECT_EQ(kept[0].totalAttempts, 3);
    EXPECT_GE(kept[0].stars, 1);
    EXPECT_LE(kept[0].stars, QuizStatsSchema::MaxStars);

    quiz->raiseLevelCompleteEvent();  // nobody listens: the record goes with the call
    quiz->removeFromParent();
}

}  // namespace
