// The jigsaw puzzle's drops: how much of a piece must lie over its place for it to snap in, what a
// drop over another piece's place or beside the board counts, and the quiz files it cannot play.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "JigsawPlay.h"
#include "LooksWatch.h"
#include "OneHarnessPerProcess.h"
#include "PuzzleSteps.h"
#include "PlayThrough.h"
#include "base/Log.h"
#include "data/CSJsonDictionary.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "games/puzzles/JigsawPuzzleData.h"
#include "games/puzzles/JigsawPuzzleLayer.h"
#include "platform/FileUtils.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::JigsawPuzzleLayer;

using Drop = JigsawDrop;

// A piece dragged keeps its size (its press zoom goes with the first move), so moved right by d
// place widths it covers 1 - d of its place: 0.44 leaves 56 %, 0.46 leaves 54 %.
class JigsawDrops : public ::testing::TestWithParam<Drop> {};

TEST_P(JigsawDrops, APieceSnapsInFromFiftyFivePercentOverItsPlace) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink("JigsawPuzzle"));
    ASSERT_TRUE(openedAndSettled(s, "JigsawPuzzle"));
    const std::vector<cocos2d::Node*> pieces = s.findAll(JigsawPuzzleLayer::kPieceSelector);
    ASSERT_FALSE(pieces.empty());
    cocos2d::Node* piece = pieces.front();
    cocos2d::Node* place = placeOf(s, piece);
    ASSERT_NE(place, nullptr);
    const cocos2d::Vec2 home = piece->getPosition();
    const cocos2d::Vec2 to = GameSession::centreOf(place) + cocos2d::Vec2(GetParam().offset * place->getBoundingBox().size.width, 0);
    ASSERT_TRUE(s.dragNode(piece, to, 12));
    s.skipWaiting(0.5f);
    auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(piece);
    ASSERT_NE(sprite, nullptr);
    if (GetParam().snaps) {
        EXPECT_LT(piece->getPosition().distance(place->getPosition()), 0.5f) << "in its place";
        EXPECT_FALSE(sprite->draggable) << "a placed piece stays";
        EXPECT_EQ(s.currentQuiz()->getCorrectAttempts(), 1);
    } else {
        EXPECT_LT(piece->getPosition().distance(home), 0.5f) << "back in its slot";
        EXPECT_EQ(s.currentQuiz()->getCorrectAttempts(), 0);
    }
    // A miss that still lies over a place (its own here) counts one wrong attempt.
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), GetParam().snaps ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, JigsawDrops,
                         ::testing::Values(Drop{"Centred", 0.0f, true}, Drop{"SixtyPercent", 0.4f, true},
                                           Drop{"FiftySixPercent", 0.44f, true}, Drop{"FiftyFourPercent", 0.46f, false},
                                           Drop{"FiftyPercent", 0.5f, false}),
                         [](const ::testing::TestParamInfo<Drop>& info) { return info.param.name; });

TEST(JigsawMisses, APieceOverAnotherPlaceCountsOneWrongAttemptBesideTheBoardNone) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink("JigsawPuzzle"));
    ASSERT_TRUE(openedAndSettled(s, "JigsawPuzzle"));
    const std::vector<cocos2d::Node*> pieces = s.findAll(JigsawPuzzleLayer::kPieceSelector);
    const std::vector<cocos2d::Node*> places = s.findAll(JigsawPuzzleLayer::kPlaceSelector);
    ASSERT_EQ(pieces.size(), 6u);
    cocos2d::Node* piece = pieces.front();
    cocos2d::Node* other = nullptr;
    for (cocos2d::Node* place : places)
        if (place != placeOf(s, piece)) other = place;
    ASSERT_NE(other, nullptr);
    const cocos2d::Vec2 home = piece->getPosition();
    s.clearSounds();
    ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(other), 12));
    s.skipWaiting(0.5f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1) << "one miss, one wrong attempt";
    EXPECT_TRUE(s.soundAskedFor("negative_ding_3"));
    EXPECT_TRUE(s.soundAskedFor("effect_card_flip"));
    EXPECT_LT(piece->getPosition().distance(home), 0.5f) << "back in its slot";
    // Dropped on the white ground above the tray, away from every place: home, nothing counted.
    s.clearSounds();
    ASSERT_TRUE(s.dragNode(piece, home + cocos2d::Vec2(0, -0.5f * piece->getBoundingBox().size.height), 6));
    s.skipWaiting(0.5f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
    EXPECT_FALSE(s.soundAskedFor("negative_ding_3"));
    ASSERT_TRUE(s.pressHome());
    EXPECT_TRUE(s.waitUntil([&] { return s.controller() == nullptr; }, 3.0f));
    EXPECT_FALSE(s.storedScore("JigsawPuzzle").has_value());
}

// The quiz file read by its parser: pictures in file order, an entry without a picture left out.
TEST(JigsawPuzzleFile, ParsedInFileOrderWithoutEntriesThatNameNoPicture) {
    struct Row {
        std::string text;
        std::string directory;
        std::vector<std::string> names;
    };
    const std::vector<Row> rows = {
        {R"({"directory":"d","images":[{"name":"a.png","titleBGColor":"112233"},{"name":"b.png"}]})", "d", {"a.png", "b.png"}},
        {R"({"directory":"d","images":[]})", "d", {}},
        {R"({"directory":"d"})", "d", {}},
        {R"({"images":[{"titleBGColor":"112233"},3,{"name":"c.png"}]})", "", {"c.png"}},
    };
    for (const Row& r : rows) {
        QvApp::Services::CSJsonDictionary root;
        ASSERT_TRUE(root.initWithDescription(r.text)) << r.text;
        std::unique_ptr<QvApp::Quiz::JigsawPuzzleData> data(
            static_cast<QvApp::Quiz::JigsawPuzzleData*>(QvApp::Quiz::parseJigsawPuzzleData(root)));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->directory, r.directory) << r.text;
        std::vector<std::string> names;
        for (const auto& image : data->images) names.push_back(image.name);
        EXPECT_EQ(names, r.names) << r.text;
    }
}

struct JigsawFileRule {
    std::string name;
    std::string file;  // the quiz file's text; empty: no file
    std::string logged;
};

void PrintTo(const JigsawFileRule& row, std::ostream* os) { *os << row.name; }

class JigsawFileRules : public ::testing::TestWithParam<JigsawFileRule> {};

TEST_P(JigsawFileRules, TheQuizIsSkippedWithOneLogLineAndNoScore) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const JigsawFileRule& row = GetParam();
    const MissingOnPurpose missing("nothing_here.png");  // the picture a rule's file names and the pack lacks
    GameSession s("");
    ASSERT_TRUE(s.started());
    // A folder searched before the pack holds the damaged quiz file (or hides it).
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("jigsaw-file-" + row.name);
    std::filesystem::create_directories(dir / "json" / "quiz");
    const std::string file = (dir / "json" / "quiz" / "JigsawPuzzleQuiz.json").string();
    std::ofstream(file) << (row.file.empty() ? "not json" : row.file);
    cocos2d::FileUtils::getInstance()->addSearchPath(dir.string(), true);
    std::vector<std::string> lines;
    cocos2d::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    QvApp::Services::Navigator::navigateToUri(quizLink("JigsawPuzzle"));
    s.wait(2.0f);
    cocos2d::setLogSink(nullptr);
    std::filesystem::remove_all(dir);
    EXPECT_NE(s.currentQuizName(), "JigsawPuzzle") << "a puzzle that cannot be played is not left open";
    EXPECT_FALSE(s.storedScore("JigsawPuzzle").has_value());
    int told = 0;
    for (const std::string& line : lines) told += line.find(row.logged) != std::string::npos;
    EXPECT_EQ(told, 1) << "one line says why";
    ASSERT_TRUE(s.started());
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, JigsawFileRules,
    ::testing::Values(JigsawFileRule{"Unreadable", "", "cannot be read"},
                      JigsawFileRule{"NoImages", R"({"directory":"common/jigsaw","images":[]})", "lists no image"},
                      JigsawFileRule{"MissingPicture",
                                     R"({"directory":"common/jigsaw","images":[{"name":"nothing_here.png"}]})",
                                     "JigsawPuzzleLayer::loadView error"}),
    [](const ::testing::TestParamInfo<JigsawFileRule>& info) { return info.param.name; });

}  // namespace

}  // namespace curiola::games
