// The colouring pages' file readers, their endings and their pictures' fill targets, and the scratch
// cards' coverage grid: good files, bad values (clamped, logged), missing arrays, each ending with
// and without a picture to act on, and brush stamps at every edge of the grid.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../../framework/AttributeLayerTestSupport.h"
#include "data/CSJsonDictionary.h"
#include "framework/ColorQuizData.h"
#include "games/literacy/ColorCompletionAnimations.h"
#include "framework/ColorPageSupport.h"
#include "games/literacy/ColorTheObjectsQuizV2.h"
#include "games/literacy/ScratchFunQuiz.h"
#include "games/literacy/ScratchPad.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"

using QvApp::Services::CSJsonDictionary;
using namespace QvApp::Quiz;
using QvApp::Schema::AttributeQuizSchema;
using QvApp::Schema::AttributeSpriteSchema;

namespace {

// The parsers hand back an untyped pointer to a heap object, so the cast restores the type and the
// unique_ptr frees the result when the test ends. A JSON text that fails to load is recorded as a
// failure with the text printed, but the parser is still run on the root.
std::unique_ptr<ColorQuizData> parse(void* (*parser)(CSJsonDictionary&), const std::string& json) {
    CSJsonDictionary root;
    EXPECT_TRUE(root.initWithDescription(json)) << json;
    return std::unique_ptr<ColorQuizData>(static_cast<ColorQuizData*>(parser(root)));
}

// One text feeds all three readers, so a difference between their results comes from the reader
// and not from the input. It mixes good values with awkward ones: a bare 7 among the sets, a
// colorCode written as a number, colour parts below 0 and above 255, and a set that carries both
// an id and a quizType.
const char* const kFile = R"({
  "directory": "pics/{0}.png", "titleBGColor": "ff8fab", "background": "bg.png",
  "sets": [{"id": "one", "quizType": "typed", "name": "n", "bgImage": "b.png", "customKey1": "2",
            "question": "q", "bgMusic": "m", "isFullBleed": true}, 7],
  "objectsList": [
    {"sound": "s", "imgSet": [
      {"img": "a", "type": "number", "x": 3, "y": -4, "r": 300, "g": -5, "b": 12, "scale": 0.5},
      {"img": "a", "type": "number", "x": 9, "y": 9, "r": 1, "g": 2, "b": 3},
      {"img": "a", "type": "quiz", "zIndex": 4, "scale": 0.5, "animationType": "bounce", "background": "x"}]},
    {"imgSet": [{"img": "b", "type": "quiz"}, {"img": "b", "type": "number"}]}],
  "colorSets": [{"colorCode": 4, "colorValue": "1e64ff", "src_img": "blob.png", "x": 50, "y": 20, "rotation": 5,
                 "scale": 1.5, "action": "pick"}]
})";

TEST(ColourQuizReaders, FullShortAndQuizTypeLayouts) {
    auto full = parse(&parseColorQuizData, kFile);
    ASSERT_EQ(full->sets.size(), 1u) << "an entry that is no object is skipped";
    EXPECT_EQ(full->sets[0].id, "one");
    EXPECT_TRUE(full->sets[0].isFullBleed);
    EXPECT_EQ(full->background, "bg.png");
    ASSERT_EQ(full->objects.size(), 2u);
    const auto& images = full->objects[0].images;
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].r, 255) << "300 is clamped, not cut to its low byte";
    // The file holds -5 here, so the lower bound is clamped as well as the upper one.
    EXPECT_EQ(images[0].g, 0);
    EXPECT_EQ(images[0].b, 12);
    EXPECT_DOUBLE_EQ(images[0].scale, 0.5);
    EXPECT_EQ(images[2].zIndex, 4);
    // The first two images of this object have no animationType. The value comes from the third,
    // the one of type quiz.
    EXPECT_EQ(firstPictureAnimationType(full->objects[0]), "bounce");
    ASSERT_EQ(full->colorSets.size(), 1u);
    // The file gives colorCode as the number 4, and the reader turns it into text.
    EXPECT_EQ(full->colorSets[0].colorCode, "4");
    EXPECT_EQ(full->colorSets[0].colorValue, "1e64ff");
    EXPECT_FLOAT_EQ(full->colorSets[0].scale, 1.5f);

    auto shortForm = parse(&parseColorQuizDataShort, kFile);
    EXPECT_EQ(shortForm->background, "");
    EXPECT_EQ(shortForm->objects[0].images[2].animationType, "") << "the short reader skips animationType";
    EXPECT_EQ(shortForm->objects[0].images[2].background, "");
    EXPECT_EQ(shortForm->colorSets[0].colorValue, "") << "the short reader keeps only the code";
    // Leaving fields out does not loosen the checks: the short reader clamps 300 to 255 like the
    // full one.
    EXPECT_EQ(shortForm->objects[0].images[0].r, 255);

    // This reader fills the set's id from the quizType key, so the same set is "typed" here and
    // "one" in the full layout.
    auto typed = parse(&parseColorQuizDataWithQuizType, kFile);
    EXPECT_EQ(typed->sets[0].id, "typed");
}

TEST(ColourQuizReaders, MissingArraysAndPlayability) {
    struct Case {
        const char* json;
        bool playable;
    };
    // A playable file needs at least one set and an object holding both a number image and a quiz
    // image. The rows each lack some of that until the last, which differs from the fourth row
    // only by its added quiz image.
    const Case cases[] = {
        {R"({})", false},
        {R"({"sets": [{}]})", false},
        {R"({"objectsList": [{"imgSet": [{"type": "quiz"}]}]})", false},
        {R"({"sets": [{}], "objectsList": [{"imgSet": [{"type": "number"}]}]})", false},
        {R"({"sets": [{}], "objectsList": [{"sound": "no pictures"}]})", false},
        {R"({"sets": [{}], "objectsList": [{"imgSet": [{"type": "number"}, {"type": "quiz"}]}]})", true},
    };
    for (const Case& c : cases) {
        auto data = parse(&parseColorQuizData, c.json);
        // Missing arrays still give a data object, only with empty lists. The check has to stop
        // the test on null because the next line dereferences the pointer.
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(isColorQuizPlayable(*data, "test"), c.playable) << c.json;
    }
}

TEST(ColourCompletionChoice, EveryAnimationTypeAndItsDelay) {
    struct Case {
        const char* type;
        ColorCompletion animation;
        float delay;
    };
    // Names are matched exactly, including case: "Bounce" with a capital falls back to
    // Celebration, as the empty string does. Two spellings lead to Rotate, and only the sea, space
    // and back-and-forth endings wait longer than one second.
    const Case cases[] = {
        {"rotate", ColorCompletion::Rotate, 1.0f},          {"rotation", ColorCompletion::Rotate, 1.0f},
        {"moveLeft", ColorCompletion::MoveLeft, 1.0f},      {"moveRight", ColorCompletion::MoveRight, 1.0f},
        {"bounce", ColorCompletion::Bounce, 1.0f},          {"flyCloud", ColorCompletion::FlyClouds, 1.0f},
        {"celebration", ColorCompletion::Celebration, 1.0f}, {"seaAnimation", ColorCompletion::Sea, 2.0f},
        {"spaceAnimation", ColorCompletion::Space, 2.5f},   {"backAndForthAnimation", ColorCompletion::BackAndForth, 2.5f},
        {"Bounce", ColorCompletion::Celebration, 1.0f},     {"", ColorCompletion::Celebration, 1.0f},
    };
    for (const Case& c : cases) {
        const ColorCompletionChoice choice = chooseColorCompletion(c.type);
        EXPECT_EQ(choice.animation, c.animation) << c.type;
        EXPECT_FLOAT_EQ(choice.completionDelay, c.delay) << c.type;
    }
}

// The object cursor lives for the process: this test owns its process (ctest runs each case alone).
TEST(CrayonBoxColouringTurns, ObjectsTakeTurnsFromTheSecondWithinOneRun) {
    // These calls depend on their order. The cursor moves on before the index is returned, so with
    // three objects the run gives 1, 2 and then wraps to 0; the object at index 0 comes last.
    EXPECT_EQ(ColorTheObjectsQuizV2::nextObjectIndex(3), 1);
    EXPECT_EQ(ColorTheObjectsQuizV2::nextObjectIndex(3), 2);
    EXPECT_EQ(ColorTheObjectsQuizV2::nextObjectIndex(3), 0);
    EXPECT_EQ(ColorTheObjectsQuizV2::nextObjectIndex(5), 1) << "the count of the run is the first play's";
}

TEST(ScratchCoverage, StampsAtEveryEdgeStayInsideTheGrid) {
    struct Case {
        cocos2d::Vec2 point;
        int marked;  // cells marked by a 10 x 10 brush on a 100 x 50 grid
    };
    // The brush covers cells from the point towards larger x and y, and is cut off at the far
    // edges: at (95, 20) only columns 95 to 99 remain, 5 x 10 = 50 cells, and at (95.5, 45.5) the
    // point truncates to (95, 45), leaving 5 x 5 = 25. A point that itself lies outside marks
    // nothing, even at (-1, 20), where most of the brush would overlap the grid.
    const Case cases[] = {
        {{0, 0}, 100},    {{-1, 20}, 0},   {{20, -0.5f}, 100},  // -0.5 truncates to row 0
        {{20, -1}, 0},    {{95, 20}, 50},  {{20, 45}, 50},      {{99, 49}, 1},
        {{100, 10}, 0},   {{10, 50}, 0},   {{95.5f, 45.5f}, 25},
    };
    for (const Case& c : cases) {
        // Marks add up within a grid, so each case starts with a fresh one.
        ScratchCoverageGrid grid;
        grid.reset(cocos2d::Size(100, 50));
        grid.mark(c.point, cocos2d::Size(10, 10));
        // The grid has 100 x 50 = 5000 cells, so a full stamp of 100 cells is 2 percent and the
        // single corner cell is 0.02 percent.
        EXPECT_FLOAT_EQ(grid.percentage(), 100.0f * static_cast<float>(c.marked) / 5000.0f)
            << c.point.x << ", " << c.point.y;
    }
    ScratchCoverageGrid grid;
    // Grid and brush round in opposite directions: a width of 20.7 gives 20 columns, while a brush
    // 2.5 wide covers three, columns 0 to 2, which leaves column 3 clear.
    grid.reset(cocos2d::Size(20.7f, 10.2f));
    grid.mark(cocos2d::Vec2(0, 0), cocos2d::Size(2.5f, 1.0f));
    EXPECT_EQ(grid.width(), 20);
    EXPECT_TRUE(grid.isMarked(2, 0)) << "the brush size is rounded up";
    EXPECT_FALSE(grid.isMarked(3, 0));
}

TEST(ScratchCoverage, ExactlyTheThresholdIsNotPastIt) {
    ScratchCoverageGrid grid;
    grid.reset(cocos2d::Size(100, 20));
    // Seventeen stamps at x = 0, 5, up to 80 sit side by side without overlap. Each marks 5 x 20 =
    // 100 cells, so 1700 of 2000 cells are marked, exactly 85 percent.
    for (int x = 0; x < 85; x += 5) grid.mark(cocos2d::Vec2(static_cast<float>(x), 0), cocos2d::Size(5, 20));
    EXPECT_FLOAT_EQ(grid.percentage(), 85.0f);
    EXPECT_FALSE(grid.percentage() > 85.0f);
    // Column 85 is the first one still clear, so this adds one new cell: 1701 of 2000 is 85.05
    // percent, just past the threshold.
    grid.mark(cocos2d::Vec2(85, 0), cocos2d::Size(1, 1));
    EXPECT_GT(grid.percentage(), 85.0f);
}

class ColourPageTest : public curiola::test::AttributeLayerTest {
protected:
    void SetUp() override {
        AttributeLayerTest::SetUp();
        // The store is a shared instance, and loading the catalogue here means each test in this
        // fixture and in those derived from it starts with it filled.
        QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->load(
            QvApp::RealWorld::RealWorldObjectMetaInfoStore::catalogueFile);
    }
};

// Quiz files written for one test, found before the resource pack's.
class ScratchFileTest : public ColourPageTest {
protected:
    void SetUp() override {
        ColourPageTest::SetUp();
        // mkdtemp overwrites the XXXXXX in place with a unique suffix, so it needs a writable
        // string, and the folder's real name can be read from it only after the call.
        std::string tmpl = (std::filesystem::temp_directory_path() / "scratch-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        // An ofstream does not create missing directories, so both levels must exist before
        // writeQuizFile is called.
        std::filesystem::create_directories(folder / "json" / "quiz");
        auto* files = cocos2d::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        // Search paths are tried in order, so the scratch folder has to go in at the front to win
        // over a file of the same name elsewhere.
        paths.insert(paths.begin(), folder.string() + "/");
        files->setSearchPaths(paths);
    }
    void TearDown() override {
        ColourPageTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // cache is purged. FileUtils remembers where it found a name, and without the purge an earlier
    // lookup could keep pointing at another file. Writing the same name again replaces the
    // previous text.
    void writeQuizFile(const std::string& name, const std::string& text) {
        std::ofstream(folder / "json" / "quiz" / (name + ".json")) << text;
        cocos2d::FileUtils::getInstance()->purgeCachedEntries();
    }
    // Matches any part of a line. Clear logLines before the action under test, or a line from an
    // earlier step can satisfy the search.
    bool loggedAbout(const std::string& words) const {
        for (const std::string& line : logLines)
            if (line.find(words) != std::string::npos) return true;
        return false;
    }
    std::filesystem::path folder;
};

// A card that cannot be built logs, answers false from init and raises no level-complete event.
TEST_F(ScratchFileTest, ScratchCardsWithoutAPlayableSetAreSkippedWithoutAScore) {
    struct Case {
        const char* quiz;
        const char* file;
        const char* logged;
    };
    // Each row breaks in a different place: a set naming a scene that is not known, a file with no
    // sets at all, and a set whose object source cannot be found. The third column is the part of
    // the log line that tells these apart.
    const Case cases[] = {
        {"ScratchPadQuiz", R"({"sets": [{"id": "s", "objectSrc": "RealWorldScene_none"}]})", "unknown scene"},
        {"ScratchPadQuiz", R"({"sets": []})", "no sets"},
        {"ScratchFunQuiz", R"({"sets": [{"id": "s", "objectSrc": "no_such_object_set", "bgImg": "x.png"}]})",
         "unknown or empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quiz) + " " + c.file);
        writeQuizFile(c.quiz, c.file);
        logLines.clear();
        QuizLaunchInfo launch;
        // The quiz file and the launch use different names for the scratch pad: the file is
        // ScratchPadQuiz, the launch name ScratchPad. The fun card uses one name for both.
        launch.quizName = std::string(c.quiz) == "ScratchPadQuiz" ? "ScratchPad" : "ScratchFunQuiz";
        ScratchPad* quiz = launch.quizName == "ScratchPad" ? ScratchPad::create() : ScratchFunQuiz::create();
        ASSERT_NE(quiz, nullptr);
        director->getRunningScene()->addChild(quiz);
        EXPECT_FALSE(quiz->init(&launch));
        EXPECT_TRUE(loggedAbout(c.logged));
        // A score could also arrive from a delayed action, so a second is played before the list
        // is checked.
        stepSeconds(1.0f);
        EXPECT_TRUE(scores.empty()) << "a skipped card stores no score";
        quiz->removeFromParent();
    }
}

TEST_F(ColourPageTest, EveryEndingWithAndWithoutAPictureCompletesAfterItsDelay) {
    const char* types[] = {"rotate", "rotation", "moveLeft", "moveRight", "bounce", "flyCloud", "celebration",
                           "seaAnimation", "spaceAnimation", "backAndForthAnimation", "unknown", ""};
    // Each ending runs with and without a picture, because a layer with nothing to animate must
    // still reach its completion.
    for (bool withPicture : {true, false}) {
        for (const char* type : types) {
            SCOPED_TRACE(std::string(type) + (withPicture ? " with a picture" : " without a picture"));
            scores.clear();
            auto* quiz = startQuiz([withPicture] {
                std::vector<AttributeSpriteSchema*> records;
                if (withPicture) {
                    records.push_back(curiola::test::rectRecord(80, 80, cocos2d::Vec2(400, 250)));
                    // This selector is what the querySelector call below looks up. Without a
                    // record the lookup gives null.
                    records.back()->selector = "quiz";
                }
                return curiola::test::questionOf(records);
            });
            ASSERT_NE(quiz, nullptr);
            ColorCompletionAnimations ending(quiz, {cocos2d::Color4F(1, 0, 0, 1), cocos2d::Color4F(0, 1, 0, 1)});
            ending.animationType = type;
            // Taken before the ending starts, so that children it adds to the layer can be told
            // from those already there.
            const size_t before = quiz->getChildrenCount();
            ending.playCompletionAnimation();
            const ColorCompletionChoice choice = chooseColorCompletion(type);
            EXPECT_FLOAT_EQ(ending.completionDelay, choice.completionDelay);
            cocos2d::Node* picture = QvApp::Common::DomUtils::querySelector(quiz, "quiz");
            // The cloud, sea and space endings add nodes to the layer and need no picture. The
            // others act on the picture, so when there is none neither branch below applies and
            // only the delay and the score are checked.
            const bool actsOnPicture = choice.animation != ColorCompletion::FlyClouds &&
                                       choice.animation != ColorCompletion::Sea && choice.animation != ColorCompletion::Space;
            if (actsOnPicture && picture) {
                // An ending may animate the picture itself or attach nodes to it, and either
                // counts as acting on it.
                EXPECT_TRUE(picture->getNumberOfRunningActions() > 0 || picture->getChildrenCount() > 0);
            } else if (!actsOnPicture) {
                EXPECT_GT(quiz->getChildrenCount(), before) << "the decorations join the layer";
            }
            // The two steps straddle the delay: for the space ending's 2.5 seconds the first stops
            // at 2.4 with no score and the second at 2.8 with exactly one. The margins keep frame
            // rounding from deciding the result.
            stepSeconds(choice.completionDelay - 0.1f);
            EXPECT_TRUE(scores.empty()) << "not before the ending's delay";
            stepSeconds(0.4f);
            EXPECT_EQ(scores.size(), 1u);
            quiz->removeFromParent();
        }
    }
}

TEST_F(ColourPageTest, PicturesTakeTheTargetsBeforeThemAndOnlyThoseInside) {
    auto* quiz = startQuiz([] { return curiola::test::questionOf({}); });
    ASSERT_NE(quiz, nullptr);
    const cocos2d::Vec2 anchor(400, 250);
    // The order of the list matters, since a picture looks for its targets among the number
    // entries before it. The numbers in each entry are scale, zIndex, x, y and then the red, green
    // and blue parts.
    std::vector<ColorQuizImage> images(5);
    images[0] = {"house", "number", "", "", 1.0, 0, -40, -16, 255, 0, 0};  // inside the first picture
    images[1] = {"house", "number", "", "", 1.0, 0, 500, 0, 0, 255, 0};    // far outside every picture
    images[2] = {"house", "quiz", "", "", 0.5, 3, 0, 0, 0, 0, 0};
    images[3] = {"tree", "quiz", "", "", 1.0, 2, 300, 0, 0, 0, 0};         // no target inside it
    images[4] = {"fish", "number", "", "", 1.0, 0, 0, 0, 0, 0, 0};         // after every picture
    auto* question = new AttributeQuizSchema();
    // The image name replaces {0} in the path pattern, and one record comes back for each image,
    // in the same order, so the indexes below match those above.
    question->spriteSchemas =
        ColorPages::createSpriteSchemas(quiz, "common/colouring/{0}.png", images, anchor, true);
    ASSERT_EQ(question->spriteSchemas.size(), 5u);
    EXPECT_EQ(question->spriteSchemas[0]->selector, "number");
    EXPECT_FLOAT_EQ(question->spriteSchemas[2]->scale, 1.0f) << "pictures show at scale 1";
    EXPECT_EQ(question->spriteSchemas[2]->imageUri, "common/colouring/house.png");
    // The fish comes after the tree but is a number entry, so the tree is still the last texture
    // listed for release.
    EXPECT_EQ(quiz->texturesToRelease().back(), "common/colouring/tree.png");

    // Cleared here so that the tree line searched for below must come from addColourSprites and
    // not from building the records.
    logLines.clear();
    const int pending = ColorPages::addColourSprites(quiz, question, "", "test");
    EXPECT_EQ(pending, 1) << "the tree has no target inside it";
    ASSERT_EQ(quiz->pendingSolutions.size(), 1u);
    // The list holds a more general type, and the cast gives access to fillTargetCount.
    auto* house = dynamic_cast<AttributeQuizBaseSprite*>(quiz->pendingSolutions.front());
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->fillTargetCount, 1u) << "the target outside is left out";
    EXPECT_EQ(house->getLocalZOrder(), 3);
    bool logged = false;
    for (const std::string& line : logLines) logged |= line.find("tree.png") != std::string::npos;
    EXPECT_TRUE(logged);
    // The records are raw pointers created for this test. They are deleted before the question
    // because the loop reads them from its list.
    for (auto* record : question->spriteSchemas) delete record;
    delete question;
}

}  // namespace
