// The hunt puzzles' data rules: a quiz file or set they cannot play is skipped with one log line
// and no score, and the program runs on; spot the differences takes its sets in turn.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LooksWatch.h"
#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "base/Log.h"
#include "games/puzzles/FindFourDifferencesQuizLayer.h"
#include "platform/FileUtils.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

// The link's name and the file's name are separate fields because they can differ: "OddItems" is
// read from "FindOddItems", while "MissingObjects" serves as both.
struct HuntDataRule {
    std::string name;
    std::string quiz;    // the quiz name the link opens
    std::string file;    // the quiz file replaced
    std::string text;    // its text
    std::string logged;  // what the one line says
};

// Makes gtest print the row's name in a failure instead of the bytes of the struct.
void PrintTo(const HuntDataRule& row, std::ostream* os) { *os << row.name; }

class HuntDataRules : public ::testing::TestWithParam<HuntDataRule> {};

TEST_P(HuntDataRules, TheQuizIsSkippedWithOneLogLineAndNoScore) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const HuntDataRule& row = GetParam();
    const MissingOnPurpose missing("/none.png");  // the picture a rule's set names and the pack lacks
    GameSession s("");
    ASSERT_TRUE(s.started());
    // A folder searched before the pack holds the quiz file the rule is about.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hunt-rule-" + row.name);
    // The folder carries the row's name, so rows do not share files, and it repeats the json/quiz
    // path under which the quiz file is looked up.
    std::filesystem::create_directories(dir / "json" / "quiz");
    // The stream is a temporary: it closes at the end of this statement, so the text is on disk
    // before the quiz is opened.
    std::ofstream(dir / "json" / "quiz" / (row.file + ".json")) << row.text;
    // The second argument puts the folder at the front of the search order. This has to come
    // before the navigation, or the pack's own quiz file would be read.
    cocos2d::FileUtils::getInstance()->addSearchPath(dir.string(), true);
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it is taken off again below before the
    // vector goes out of scope. It is set just before the navigation to keep the lines of the
    // start-up out of the count.
    cocos2d::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    QvApp::Services::Navigator::navigateToUri(quizLink(row.quiz));
    s.wait(2.0f);
    cocos2d::setLogSink(nullptr);
    // Clearing up comes before the checks, so a failed expectation leaves no folder behind.
    std::filesystem::remove_all(dir);
    EXPECT_NE(s.currentQuizName(), row.quiz) << "a quiz that cannot be played is not left open";
    EXPECT_FALSE(s.storedScore(row.quiz).has_value());
    int told = 0;
    // Each line adds 1 at most, however often it holds the text. A rule that logs twice gives 2
    // and fails just as one that stays silent and gives 0.
    for (const std::string& line : lines) told += line.find(row.logged) != std::string::npos;
    EXPECT_EQ(told, 1) << "one line says why";
    ASSERT_TRUE(s.started());
}

// Only the inside of a set object: the row that uses it supplies the opening with the id and the
// closing brackets. Four pictures are one fewer than the five that row's message asks for.
const char* const FourFruits =
    R"("objectSrc":"realworld_set_fruit_set1","includeObjectIds":["fruit_set1_apple","fruit_set1_banana","fruit_set1_cherry","fruit_set1_grapes"])";

// The two OddItems rows reach the same message by different ways: one lists three misfits, the
// other lists four whose ids are not in the catalogue, so entries must be counted after the lookup
// and not before it. The logged text is a fragment, enough to tell one reason from another without
// fixing the whole wording.
INSTANTIATE_TEST_SUITE_P(
    Puzzles, HuntDataRules,
    ::testing::Values(
        HuntDataRule{"OddItemsWithThreeMisfits", "OddItems", "FindOddItems",
                     R"({"sets":[{"id":"three","objectSrc":"RealWorldScene_247","sceneInclusionList":[
                        {"objectId":"sea_animal_set1_octopus","x":300,"y":215},{"objectId":"household_set1_bed","x":400,"y":150},
                        {"objectId":"vehicle_set1_ship","x":140,"y":250}]}]})",
                     "fewer than 4"},
        HuntDataRule{"OddItemsWithMisfitsOutsideTheCatalogue", "OddItems", "FindOddItems",
                     R"({"sets":[{"id":"unknown","objectSrc":"RealWorldScene_247","sceneInclusionList":[
                        {"objectId":"no_such_1"},{"objectId":"no_such_2"},{"objectId":"no_such_3"},{"objectId":"no_such_4"}]}]})",
                     "fewer than 4"},
        HuntDataRule{"WhatComesNextWithFourPictures", "WhatComesNext", "WhatComesNextQuiz",
                     std::string(R"({"sets":[{"id":"four",)") + FourFruits + "}]}", "fewer than 5 pictures"},
        HuntDataRule{"MemoryGameWithOnePicture", "MemoryGame", "MemoryGameQuiz",
                     R"({"sets":[{"id":"one","objectSrc":"realworld_set_fruit_set1","includeObjectIds":["fruit_set1_apple"],
                        "customKey1":"playground/memory/card_back_1.png"}]})",
                     "pictures for"},
        HuntDataRule{"MemoryGameWithNoSets", "MemoryGame", "MemoryGameQuiz", R"({"sets":[]})", "MemoryGameQuiz"},
        HuntDataRule{"MissingObjectsWithNothingSmallEnough", "MissingObjects", "MissingObjects",
                     R"({"sets":[{"id":"wall","objectSrc":"RealWorldScene_248"}]})", "no object small enough"},
        HuntDataRule{"MissingObjectsWithAnUnknownScene", "MissingObjects", "MissingObjects",
                     R"({"sets":[{"id":"none","objectSrc":"RealWorldScene_9999"}]})", "unknown scene"},
        HuntDataRule{"HiddenItemsWithAnUnknownScene", "HiddenItems", "HiddenItemsQuiz",
                     R"({"sets":[{"id":"none","objectSrc":"RealWorldScene_9999"}]})", "unknown scene"},
        HuntDataRule{"TrickyMazeWithALetterKeyWithoutPictures", "TrickyMaze", "TrickyMaze",
                     R"({"sets":[{"id":"z","customKey1":"zz","customKey2":"x"}]})", "no figure"},
        HuntDataRule{"SpotDifferencesWithNoSets", "SpotDifferences", "FindDifferencesQuiz",
                     R"({"directory":"playground/find_four_differences","sets":[]})", "has no sets"},
        HuntDataRule{"SpotDifferencesWithAMissingPicture", "SpotDifferences", "FindDifferencesQuiz",
                     R"({"directory":"playground/find_four_differences","sets":[{"name":"set_1","background":"/set_1/none.png",
                        "objects":[{"name":"sun.png","x":20,"y":20}]}]})",
                     "FindFourDifferencesQuizLayer::Load Error"}),
    [](const ::testing::TestParamInfo<HuntDataRule>& info) { return info.param.name; });

// With 2 sets, five calls give 0, 1, 0, 1, 0: the index goes up by one and wraps at the number of
// sets. With one set it stays 0, and with none each call gives -1, which is no valid index.
TEST(SpotDifferencesSets, PlaysOfARunTakeTheSetsInTurn) {
    struct Row {
        int sets;
        std::vector<int> plays;
    };
    const std::vector<Row> rows = {{2, {0, 1, 0, 1, 0}}, {1, {0, 0, 0}}, {3, {0, 1, 2, 0}}, {0, {-1, -1}}};
    for (const Row& row : rows) {
        // The turn is kept in static state that outlives a quiz. Without the reset a row would
        // begin wherever the row before it stopped: after the five calls on 2 sets the next turn
        // is no longer the first.
        QvApp::Quiz::FindFourDifferencesQuizLayer::resetSetRotation();
        std::vector<int> plays;
        for (size_t i = 0; i < row.plays.size(); ++i)
            plays.push_back(QvApp::Quiz::FindFourDifferencesQuizLayer::takeSetIndex(row.sets));
        EXPECT_EQ(plays, row.plays) << row.sets << " sets";
    }
}

}  // namespace

}  // namespace curiola::games
