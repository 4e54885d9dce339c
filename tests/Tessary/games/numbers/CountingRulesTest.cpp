// The counting quizzes' rules that the play-throughs do not show: the tap-and-count layouts fit the
// quiz area for every count the draw gives (a 4:3 screen too), the counting scenes show every piece
// whole on a 4:3 screen, large scenery takes no answer, and the data rules of the family: a round
// its data cannot make (nothing to count, no file, no sets, no objects, one kind of shape) is
// skipped with a log line and no score.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "OneHarnessPerProcess.h"
#include "NumbersRows.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "games/numbers/CountItemQuizLayer.h"
#include "games/numbers/NumberCountQuiz.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "platform/FileUtils.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/RealWorldSceneSchema.h"
#include "renderer/Texture2D.h"
#include "schema/RealWorldObjectSchema.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::NumberCountQuiz;

// The side of a copy before scaling. The layout test multiplies it by the scale that placeLayout
// hands back, so at scale 0.5 a copy is checked as a square of 28 by 28 points.
constexpr float kCopySize = 56.0f;  // the copies' design size

}  // namespace

// The 4:3 limit wins over the set's key: "max_count_20" gives 20 on a wider screen but still 9 on
// 4:3. "max_count_2" is the near miss, the beginning of the real key, and must give the ordinary
// 10.
TEST(NumberCountLayouts, TheLargestCountFollowsTheSetAndTheScreen) {
    struct Row {
        const char* customKey1;
        bool aspect4by3;
        int largest;
    } rows[] = {{"", false, 10},     {"max_count_20", false, 20}, {"max_count_2", false, 10},
                {"", true, 9},       {"max_count_20", true, 9}};
    for (const Row& r : rows)
        EXPECT_EQ(NumberCountQuiz::largestCount(r.customKey1, r.aspect4by3), r.largest) << '"' << r.customKey1 << '"';
}

// Walks the counts from LeastCount up to the area's largest, asks placeLayout for the places and
// scale, and rebuilds each copy's square from them. The squares are then checked against the
// area's edges and against each other.
TEST(NumberCountLayouts, EveryCountTheDrawGivesFitsTheQuizAreaWithoutOverlaps) {
    struct Area {
        const char* screen;
        cocos2d::Rect rect;
        // The same limits as in the table of largestCount above, so a change there has to be
        // repeated here or the new counts go unchecked.
        int largest;
    } areas[] = {{"16:9 (1366 x 768)", cocos2d::Rect(0, 0, 569, 284), 20},
                 {"4:3 (1024 x 768)", cocos2d::Rect(0, 0, 426.7f, 284), 9},
                 {"wide", cocos2d::Rect(0, 0, 693, 284), 20}};
    for (const Area& a : areas) {
        for (int count = NumberCountQuiz::LeastCount; count <= a.largest; ++count) {
            SCOPED_TRACE(std::string(a.screen) + ", " + std::to_string(count) + " copies");
            // An out value: placeLayout writes the scale that belongs to this count and area, and
            // the squares below are built with it.
            float scale = 0;
            const auto placed = NumberCountQuiz::placeLayout(count, a.rect, &scale);
            // Checked first and fatal, because the loops below run over what was returned. An
            // empty list would otherwise pass without one square being tested.
            ASSERT_EQ(static_cast<int>(placed.size()), count);
            // The places are taken as centres, so a square reaches this far to each side: 28
            // points at scale 1.
            const float half = kCopySize * scale / 2;
            for (size_t i = 0; i < placed.size(); ++i) {
                const cocos2d::Rect copy(placed[i].x - half, placed[i].y - half, 2 * half, 2 * half);
                // Clear of the buttons along the side edges (45 points wide).
                EXPECT_GE(copy.getMinX(), a.rect.getMinX() + 45) << i;
                // With the margin of the line above, copies on the 569 wide area must lie between
                // x 45 and x 524, and on the 4:3 area between 45 and about 381.7.
                EXPECT_LE(copy.getMaxX(), a.rect.getMaxX() - 45) << i;
                EXPECT_GE(copy.getMinY(), a.rect.getMinY()) << i;
                EXPECT_LE(copy.getMaxY(), a.rect.getMaxY()) << i;
                // Comparing with earlier copies alone takes each pair once: 20 copies make 190
                // pairs. intersectsRect also counts squares that merely touch, so a layout has to
                // leave a gap between neighbours.
                for (size_t j = 0; j < i; ++j) {
                    const cocos2d::Rect other(placed[j].x - half, placed[j].y - half, 2 * half, 2 * half);
                    EXPECT_FALSE(copy.intersectsRect(other)) << i << " and " << j;
                }
            }
        }
    }
    float scale = 0;
    // A count with no layout gets an empty list, not a squeezed or shortened one. 22 lies above
    // the largest count of the table and 1 is too few.
    EXPECT_TRUE(NumberCountQuiz::placeLayout(22, cocos2d::Rect(0, 0, 569, 284), &scale).empty());
    EXPECT_TRUE(NumberCountQuiz::placeLayout(1, cocos2d::Rect(0, 0, 569, 284), &scale).empty());
}

// Plays the real quiz at 1024 x 768 to see that the limit tested above on the bare functions also
// holds in the running program, and that the copies it places can be reached.
TEST(NumberCountOnANarrowScreen, AtMostNineCopiesAllOnTheScreen) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("NumberCountQuiz"), 1024, 768);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "NumberCountQuiz"; }, 5.0f));
    s.wait(1.0f);
    // The cast gives access to getObjectCount. It yields null for a layer of another class, hence
    // the fatal check before its first use.
    auto* quiz = dynamic_cast<NumberCountQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    // An upper bound and not an exact number, as the count is drawn. 9 is what largestCount gives
    // for a 4:3 screen.
    EXPECT_LE(quiz->getObjectCount(), 9);
    const auto copies = s.findAll("countCopy");
    // Ties the number the quiz holds as its answer to the copies found on the screen; a difference
    // would make the right answer look wrong to the child.
    ASSERT_EQ(static_cast<int>(copies.size()), quiz->getObjectCount());
    s.screenshot(kNumbersFamily, "NumberCountQuiz_4by3");
    // unreachable answers with a text, and an empty one means the centre of the copy can be
    // tapped. Otherwise the text itself becomes the failure message.
    for (auto* copy : copies) EXPECT_TRUE(s.unreachable(copy, GameSession::centreOf(copy)).empty()) << s.unreachable(copy, GameSession::centreOf(copy));
}

// Goes from the scene data to the screen: each placement is looked up among the running nodes by
// its id, and those found that are small enough to be tapped must lie within the visible width.
TEST(CountItemOnANarrowScreen, EveryPieceTheChildMayTapShowsWhole) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("CountItem"), 1024, 768);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "CountItem"; }, 5.0f));
    s.wait(1.0f);
    s.screenshot(kNumbersFamily, "CountItem_4by3");
    const cocos2d::Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    // Counts the pieces that were really checked, for the test at the end.
    int pieces = 0;
    // The test does not know which scene was drawn, so it tries all three. Placements of the
    // scenes not in play are simply not found and are passed over.
    for (const char* scene : {"RealWorldScene_227", "RealWorldScene_228", "RealWorldScene_229"}) {
        auto* composed = QvApp::RealWorld::RealWorldSceneStore::getInstance()->getScene(scene);
        ASSERT_NE(composed, nullptr) << scene;
        for (auto* placement : composed->objects) {
            cocos2d::Node* piece = s.find(placement->id);
            // One side over 142 is enough to make a placement scenery; exactly 142 still counts as
            // a piece to tap. Scenery may run past the screen's edge, so it is left out of the
            // check.
            if (!piece || placement->height > 142 || placement->width > 142) continue;  // not in this play, or scenery
            ++pieces;
            // The lower left and upper right corners of the piece, carried from its own space into
            // the scene's. That way the scale and position of its parents are taken into account
            // before comparing with the visible area.
            const auto corners = GameSession::toScene(piece, {cocos2d::Vec2(0, 0), cocos2d::Vec2(piece->getContentSize())});
            EXPECT_GE(corners[0].x, origin.x) << placement->id << " shows whole";
            EXPECT_LE(corners[1].x, origin.x + visible.width) << placement->id << " shows whole";
            EXPECT_TRUE(s.unreachable(piece, GameSession::centreOf(piece)).empty())
                << s.unreachable(piece, GameSession::centreOf(piece));
        }
    }
    // Without this the test would pass when no placement was found at all, for instance after the
    // ids had changed.
    EXPECT_GE(pieces, 5);
}

TEST(CountItemScenery, ATapOnLargeSceneryIsNeitherRightNorWrong) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("CountItem"), 1366, 768);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "CountItem"; }, 5.0f));
    s.wait(1.0f);
    auto* quiz = s.currentQuiz();
    // Every scene has one large piece of scenery: a tree, a house or a bed.
    cocos2d::Node* scenery = nullptr;
    // Keeps the first id that is found and skips the search for the rest. The ids belong to
    // different scenes, so whichever scene was drawn, its own scenery is picked.
    for (const char* id : {"rws227_tree_1", "rws228_house_1", "rws229_bed_1"}) scenery = scenery ? scenery : s.find(id);
    ASSERT_NE(scenery, nullptr);
    // Forgets the sounds made while the quiz opened, so that the check below speaks of this tap
    // alone.
    s.clearSounds();
    s.tapAt(GameSession::centreOf(scenery), scenery);
    s.step(3);
    // Both counters have to stay at zero: a tap on scenery must not cost the child a star, nor may
    // it be taken for a found piece.
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    EXPECT_EQ(quiz->getCorrectAttempts(), 0);
    EXPECT_FALSE(s.soundAskedFor("negative_ding_3"));
}

namespace {

// One way of spoiling a quiz's data and the quiz it is meant for. The row is only a description:
// damage runs inside the test, once the program has started and before the quiz is opened.
struct NumbersDataRule {
    // Becomes the last part of the test's name, so it must be unique among the rows and made of
    // letters, digits and underscores.
    std::string name;
    // Used three times by the test: to build the link, to see which quiz is open and to look up
    // the stored score.
    std::string quizName;
    std::function<bool()> damage;  // changes the data the quiz reads; false when the fixture could not be made
};

// GoogleTest finds this through the type of its argument, so it has to stay in the namespace of
// NumbersDataRule. Without it a failing row would be printed as raw bytes.
void PrintTo(const NumbersDataRule& row, std::ostream* os) { *os << row.name; }

// Every counting scene keeps only the placements `keep` accepts.
std::function<bool()> countingScenesKeeping(std::function<bool(const std::string& id)> keep) {
    // The work is put off because the rows are built before any test has started the program. keep
    // is captured by copy, since the returned function outlives this call.
    return [keep] {
        // All three scenes are changed, because the quiz may draw any of them and an untouched one
        // would give a playable round.
        for (const char* id : {"RealWorldScene_227", "RealWorldScene_228", "RealWorldScene_229"}) {
            auto* scene = QvApp::RealWorld::RealWorldSceneStore::getInstance()->getScene(id);
            if (!scene) return false;
            auto& objects = scene->objects;
            objects.erase(std::remove_if(objects.begin(), objects.end(), [&](auto* o) { return !keep(o->id); }),
                          objects.end());
        }
        return true;
    };
}

// The composed scene without its placements whose id begins with `prefix`.
std::function<bool()> sceneWithout(const std::string& sceneId, const std::string& prefix) {
    return [sceneId, prefix] {
        auto* scene = QvApp::RealWorld::RealWorldSceneStore::getInstance()->getScene(sceneId);
        if (!scene) return false;
        auto& objects = scene->objects;
        // Remembered to tell whether anything was taken out.
        const size_t before = objects.size();
        // rfind with position 0 looks at the start of the id alone, so this is a plain "begins
        // with" test. A prefix ending in an underscore takes out a whole numbered group, such as
        // the waggons of a train.
        objects.erase(std::remove_if(objects.begin(), objects.end(), [&](auto* o) { return o->id.rfind(prefix, 0) == 0; }),
                      objects.end());
        // False when no id matched. A renamed piece then fails the row as a broken fixture instead
        // of leaving the scene whole and testing nothing.
        return objects.size() < before;
    };
}

// A quiz file of its own, read afresh by the quiz, found first in a folder of the test's: `text`
// stands in for "json/quiz/<file>.json".
std::function<bool()> ownFileReading(const std::string& file, const std::string& text) {
    return [file, text] {
        // One folder per fixture: rows run side by side.
        const std::string folder = ::testing::TempDir() + "numbers_data_rules_" + file + "_" +
                                   std::to_string(std::hash<std::string>()(text)) + "/";
        std::filesystem::create_directories(folder + "json/quiz");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the quiz can look for it.
        std::ofstream(folder + "json/quiz/" + file + ".json") << text;
        // True puts the folder in front of the other search paths; at the back, the program's own
        // file of the same name would be found first.
        cocos2d::FileUtils::getInstance()->addSearchPath(folder, true);
        // FileUtils remembers where it found a name. Without the purge, a file already looked up
        // would still be read from its old place.
        cocos2d::FileUtils::getInstance()->purgeCachedEntries();
        return true;
    };
}

// Every set of the catalogue's cached quiz data changed by `edit`.
std::function<bool()> everyCachedSet(const std::string& quiz, std::function<void(QvApp::Quiz::QuizSet&)> edit) {
    return [quiz, edit] {
        auto* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData(quiz);
        // No data or no sets means there is nothing to edit, which is reported as a failed fixture
        // and not as a row that passes.
        if (!data || data->sets.empty()) return false;
        // The sets are changed in place, so the quiz meets the edit when it reads the same cached
        // data. Each one is edited because the test does not choose which set is drawn.
        for (auto& set : data->sets) edit(*set);
        return true;
    };
}

// The filter for countingScenesKeeping that takes out the pieces a child can be asked for:
// "rws227_tree_1" holds none of the kinds and stays, while an id containing "_apple_" goes. The
// scene still has pieces to tap, unlike in the row with empty scenes.
bool hasNoKindToCount(const std::string& id) {
    for (const char* kind : {"_apple_", "_banana_", "_ladybug_", "_butterfly_", "_ball_"})
        if (id.find(kind) != std::string::npos) return false;
    return true;
}

class NumbersDataRules : public ::testing::TestWithParam<NumbersDataRule> {};

}  // namespace

// The order matters: start the program, spoil the data, then open the quiz by its link. Spoiling
// any later would let the quiz deal from good data.
TEST_P(NumbersDataRules, TheQuizIsSkippedWithNoScore) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const NumbersDataRule& row = GetParam();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(row.damage()) << "fixture";
    QvApp::Services::Navigator::navigateToUri(quizLink(row.quizName));
    // A fixed wait, because the test looks for something that must not be there: there is no event
    // to wait for, and the quiz needs time to open and give up.
    s.wait(2.0f);
    EXPECT_NE(s.currentQuizName(), row.quizName) << "a round that cannot be played is not left open";
    // No value at all is expected, which is stricter than a score of zero: a skipped round must
    // not leave a mark in the child's results.
    EXPECT_FALSE(s.storedScore(row.quizName).has_value());
    ASSERT_TRUE(s.started()) << "the program runs on";
}

// Each row picks the helper that reaches the data its quiz reads: a file of its own, the cached
// sets or a composed scene. The first argument of ownFileReading is the file's name, which can
// differ from the quiz's: CountItem reads CountingItemsQuiz.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumbersDataRules,
    ::testing::Values(
        // A set whose kind matches nothing would end on the first wrong tap with a score.
        NumbersDataRule{"CountItemWithNothingOfTheAskedKind", "CountItem", countingScenesKeeping(hasNoKindToCount)},
        NumbersDataRule{"CountItemInEmptyScenes", "CountItem",
                        countingScenesKeeping([](const std::string&) { return false; })},
        NumbersDataRule{"CountItemInAnUnknownScene", "CountItem",
                        ownFileReading("CountingItemsQuiz",
                                       R"({"sets": [{"id": "s", "objectSrc": "RealWorldScene_0", "customKey1": "_apple_"}]})")},
        NumbersDataRule{"NumberCountQuizWithoutFrames", "NumberCountQuiz",
                        ownFileReading("NumberCountQuiz", R"({"sets": [{"id": "s", "objectSrc": "common/objects/x.png"}]})")},
        NumbersDataRule{"MathsAddSubtractWithoutAFile", "MathsAddSubtract",
                        ownFileReading("MathsAddSubtractQuiz", "not a quiz file")},
        NumbersDataRule{"MathsAddSubtractWithoutSets", "MathsAddSubtract",
                        ownFileReading("MathsAddSubtractQuiz", R"({"sets": []})")},
        NumbersDataRule{"MathsAddSubtractWithoutObjects", "MathsAddSubtract",
                        ownFileReading("MathsAddSubtractQuiz", R"({"sets": [{"id": "s", "objects": []}]})")},
        NumbersDataRule{"MathsGreaterLessWithAnUnknownObject", "MathsGreaterLess",
                        ownFileReading("MathsGreaterLessQuiz",
                                       R"({"sets": [{"id": "s", "objects": [{"objectId": "no_such_object"}]}]})")},
        NumbersDataRule{"MathsMatchCountWithoutAFile", "MathsMatchCount",
                        ownFileReading("MathsMatchCountQuiz", "")},
        NumbersDataRule{"MathsMatchCountWithoutObjects", "MathsMatchCount",
                        ownFileReading("MathsMatchCountQuiz", R"({"sets": [{"id": "s", "objects": []}]})")},
        NumbersDataRule{"CountComparisonWithoutObjects", "CountComparisonQuiz",
                        everyCachedSet("CountComparisonQuiz", [](QvApp::Quiz::QuizSet& set) { set.objects.clear(); })},
        NumbersDataRule{"AdditionSubtractionWithAnUnknownPictureSet", "AdditionSubtractionQuiz",
                        everyCachedSet("AdditionSubtractionQuiz",
                                       [](QvApp::Quiz::QuizSet& set) { set.objectSrc = "no_such_set"; })},
        NumbersDataRule{"AscendingDescendingWithAnUnknownCardSet", "AscendingDescendingQuiz",
                        everyCachedSet("AscendingDescendingQuiz",
                                       [](QvApp::Quiz::QuizSet& set) { set.objectSrc = "no_such_set"; })},
        // A set of pictures holds no number cards to draw.
        NumbersDataRule{"AscendingDescendingWithoutNumberCards", "AscendingDescendingQuiz",
                        everyCachedSet("AscendingDescendingQuiz",
                                       [](QvApp::Quiz::QuizSet& set) { set.objectSrc = "fruit_set1"; })},
        NumbersDataRule{"ComparisonWithoutABigFish", "ComparisonQuiz",
                        everyCachedSet("ComparisonQuiz",
                                       [](QvApp::Quiz::QuizSet& set) { set.includeObjectIds = {"no_such_fish"}; })},
        NumbersDataRule{"NumberFunWithoutFruits", "NumberFunQuiz",
                        everyCachedSet("NumberFunQuiz", [](QvApp::Quiz::QuizSet& set) { set.objectSrc = "no_such_set"; })},
        // Striking out needs two kinds of shape.
        NumbersDataRule{"CutItOffWithOnePicture", "CutItOffQuiz",
                        everyCachedSet("CutItOffQuiz", [](QvApp::Quiz::QuizSet& set) { set.objects.resize(1); })},
        // Two cards need two numbers.
        NumbersDataRule{"NumberNamesWithOneNumber", "NumberNamesQuiz",
                        everyCachedSet("NumberNamesQuiz",
                                       [](QvApp::Quiz::QuizSet& set) { set.includeObjectIds = {"number_names_set1_3"}; })},
        NumbersDataRule{"NumberNamesV2WithAnUnknownNumberSet", "NumberNamesV2Quiz",
                        everyCachedSet("NumberNamesV2Quiz", [](QvApp::Quiz::QuizSet& set) { set.objectSrc = "no_such_set"; })},
        NumbersDataRule{"TensAndOnesWithoutItsPlatform", "TensAndOnesQuiz",
                        sceneWithout("RealWorldScene_142", "rws142_stand_platform_center")},
        // Fewer fish pictures than an aquarium holds.
        NumbersDataRule{"AquariumNumberAddWithoutFishPictures", "AquariumNumberAddQuiz",
                        everyCachedSet("AquariumNumberAddQuiz",
                                       [](QvApp::Quiz::QuizSet& set) { set.objectSrc = "no_such_set"; })},
        NumbersDataRule{"AquariumNumberAddWithoutItsLargeAquarium", "AquariumNumberAddQuiz",
                        sceneWithout("RealWorldScene_141", "rws141_aquarium_large")},
        // Seven has no whole half: the wings would show 3 and 3 under "half of 7".
        NumbersDataRule{"HalvesAndDoublesAskingTheHalfOfAnOddNumber", "HalvesAndDoublesQuiz",
                        everyCachedSet("HalvesAndDoublesQuiz",
                                       [](QvApp::Quiz::QuizSet& set) {
                                           // Both edits are needed. The type fixes the question to
                                           // halves, and the single included card leaves no even
                                           // number to draw instead.
                                           set.type = "half";
                                           set.includeObjectIds = {"number_set20_medium_7"};
                                       })},
        NumbersDataRule{"BeforeAfterNumberWithoutWaggons", "BeforeAfterNumberQuiz",
                        sceneWithout("RealWorldScene_140", "rws140_train_waggon_")}),
    [](const ::testing::TestParamInfo<NumbersDataRule>& info) { return info.param.name; });

}  // namespace curiola::games

namespace curiola::games {

namespace {

// The pictures of the running scene's shown sprites, by their file path.
void shownPictures(cocos2d::Node* node, std::vector<std::string>& out) {
    // A hidden node ends the walk for its whole branch, because its children are not drawn either,
    // even when they are marked visible themselves.
    if (!node || !node->isVisible()) return;
    // Nodes that are no sprites add nothing themselves but are still walked through for their
    // children. The displayed opacity includes what is passed down from the parents, so a sprite
    // inside a faded-out group does not count as shown.
    if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(node))
        if (sprite->getTexture() && sprite->getDisplayedOpacity() > 0) out.push_back(sprite->getTexture()->getPath());
    for (cocos2d::Node* child : node->getChildren()) shownPictures(child, out);
}

// Lets a texture's full path be compared with the catalogue's shorter imagePath. The size test has
// to come first: with 5 characters against a tail of 8, the unsigned subtraction would wrap round
// and compare would throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class LeftOutPictures : public ::testing::TestWithParam<std::string> {};

}  // namespace

// A set leaves out the pictures of several things (a stack of blocks, a bunch of grapes) that a
// child would count as many. With every set made to leave out all its pictures but one, each
// deal shows that one and none of the others.
TEST_P(LeftOutPictures, ACountingQuizDealsNoPictureItsSetLeavesOut) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const std::string quiz = GetParam();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    // Filled across all sets of the quiz, since any of them may be dealt later.
    std::vector<std::string> leftOut, keptPictures;
    // The helper returns a function, which is called at once by the last pair of brackets.
    // Capturing by reference is fine here because the edit is finished before the statement ends.
    ASSERT_TRUE(everyCachedSet(quiz, [&](QvApp::Quiz::QuizSet& set) {
        auto* type = store->getSet(set.objectSrc);
        // A set with no known source, or with fewer than two pictures, has nothing to leave out
        // and stays as it is.
        if (!type || type->objects.size() < 2) return;
        const std::string kept = type->objects.front()->id;
        keptPictures.push_back(type->objects.front()->imagePath);
        // Cleared so that the exclude list built below is the only one deciding. An old include
        // list might not name the kept picture and would leave nothing to deal.
        set.includeObjectIds.clear();
        set.excludeObjectIds.clear();
        for (auto* o : type->objects)
            if (o->id != kept) {
                set.excludeObjectIds.push_back(o->id);
                leftOut.push_back(o->imagePath);
            }
        // Some sets list their objects themselves, so that list is cut down to the kept picture as
        // well.
        set.objects.erase(std::remove_if(set.objects.begin(), set.objects.end(),
                                         [&](const QvApp::Quiz::QuizObject& o) { return o.objectId != kept; }),
                          set.objects.end());
    })()) << "fixture";
    // With nothing left out, the search below could never fail, so this is treated as a broken
    // fixture.
    ASSERT_FALSE(leftOut.empty()) << "fixture: no set of " << quiz << " deals catalogue pictures";
    for (int seed = 1; seed <= 4; ++seed) {
        // Set before the page is opened, so that a seed gives the same deal on each run and a
        // failure can be repeated.
        QvApp::Common::Utilities::setRandomSeed(static_cast<uint32_t>(seed));
        if (seed == 1)
            QvApp::Services::Navigator::navigateToUri(quizLink(quiz));
        else
            QvApp::Services::Navigator::reloadCurrentPage();
        cocos2d::Node* dealt = nullptr;
        ASSERT_TRUE(s.waitUntil(
            [&] {
                dealt = s.currentQuizName() == quiz ? s.currentQuiz() : nullptr;
                // After a reload the layer of the previous seed may still be the current one. It
                // was named "dealt" at the end of its turn, which tells it apart; its address
                // would not, as a new layer may be given the same one.
                return dealt && dealt->getName() != "dealt";
            },
            5.0f))
            << "seed " << seed << ": the quiz did not open";
        s.wait(0.5f);
        std::vector<std::string> shown;
        shownPictures(cocos2d::Director::getInstance()->getRunningScene(), shown);
        bool keptShows = false;
        for (const std::string& path : shown) {
            for (const std::string& out : leftOut)
                EXPECT_FALSE(endsWith(path, out)) << "seed " << seed << ": " << quiz << " shows " << out;
            for (const std::string& in : keptPictures) keptShows = keptShows || endsWith(path, in);
        }
        // The other half of the rule: a screen without any of the set's pictures would pass the
        // check for left-out ones.
        EXPECT_TRUE(keptShows) << "seed " << seed << ": " << quiz << " shows none of its set's pictures";
        // Marks this layer as used, for the wait of the next seed.
        dealt->setName("dealt");
    }
}

// The quiz's name serves both as the parameter and as the last part of the test's name, so it must
// keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Numbers, LeftOutPictures,
                         // (the aquarium and the puzzle need several pictures for one round)
                         ::testing::Values("AdditionSubtractionQuiz", "BalanceQuiz", "NumberFunQuiz",
                                           "CountComparisonQuiz"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace curiola::games
