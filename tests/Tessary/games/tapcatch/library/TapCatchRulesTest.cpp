// The data rules of the tap-and-catch quizzes on small quiz files: a question that cannot be built
// skips the quiz with one log line (no quiz data, no sets, an empty object set, a scene without the
// node the play needs), a short candy list or a short repeated list shows fewer balloons or targets,
// and an alphabet ball set without a letter set shows no letter; the archery board's digits.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../../../framework/AttributeLayerTestSupport.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"
#include "games/tapcatch/BalloonPopQuiz.h"
#include "games/tapcatch/BalloonPopUnlimitedQuiz.h"
#include "games/tapcatch/BalloonPopV2Quiz.h"
#include "games/tapcatch/BalloonPopV3Quiz.h"
#include "games/tapcatch/ColorBallsQuiz.h"
#include "games/tapcatch/FeedTheSharkQuiz.h"
#include "games/tapcatch/HungryFrogQuiz.h"
#include "games/tapcatch/HungryFrogV2Quiz.h"
#include "games/tapcatch/HungryFrogV3Quiz.h"
#include "games/tapcatch/FrogCatch.h"
#include "games/tapcatch/TimedBalloonPlay.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldTypeSchema.h"

using namespace cocos2d;
using namespace curiola::test;
using namespace QvApp::Quiz;

namespace {

namespace fs = std::filesystem;

// A quiz file of one set written for the case; "" writes a file with no sets, nullptr none.
struct Fixture {
    const char* name;       // the quiz name the launch asks for (the file's name)
    const char* set;        // the one set, as JSON, or "" for an empty list, or nullptr for no file
    std::function<AttributeBasedQuizLayer*()> make;
    bool plays;             // init answers true
    const char* logged;     // a log line that says why ("" for none)
    std::function<void(AttributeBasedQuizLayer*)> check;
};

template <class Quiz>
std::function<AttributeBasedQuizLayer*()> maker() {
    return []() -> AttributeBasedQuizLayer* { return Quiz::create(); };
}

int countSelector(Node* root, const char* selector) {
    return static_cast<int>(QvApp::Common::DomUtils::querySelectorAll(root, selector).size());
}

}  // namespace

class TapCatchRules : public AttributeLayerTest {
protected:
    void SetUp() override {
        AttributeLayerTest::SetUp();
        dir = fs::temp_directory_path() / ("tapcatch_rules_" + std::to_string(::getpid()));
        fs::create_directories(dir / "json" / "quiz");
        FileUtils::getInstance()->addSearchPath(dir.string() + "/", true);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        AttributeLayerTest::TearDown();
    }
    void write(const Fixture& f) {
        if (!f.set) return;
        std::ofstream out(dir / "json" / "quiz" / (std::string(f.name) + ".json"));
        out << "{\"id\": \"" << f.name << "\", \"question\": \"balloon_pop_question\", \"bgMusic\": \"{0}\", \"sets\": ["
            << f.set << "]}";
    }
    AttributeBasedQuizLayer* start(const Fixture& f) {
        write(f);
        AttributeBasedQuizLayer* quiz = f.make();
        if (!quiz) return nullptr;
        scene->addChild(quiz);
        launch.quizName = f.name;
        launch.complexity = "low";
        initResult = quiz->init(&launch);
        return quiz;
    }
    fs::path dir;
};

TEST_F(TapCatchRules, QuestionsThatCannotBeBuiltSkipWithOneLineAndShortListsShowWhatTheyHold) {
    const char* const balloons =
        "{\"id\": \"numbers\", \"type\": \"number\", \"objectSrc\": \"realworld_set_balloon_color2_number_set1\", "
        "\"customKey3\": \"balloon\"";
    const std::string allExcluded =
        std::string(balloons) +
        ", \"excludeObjectIds\": [\"balloon_color2_number_set1_1\", \"balloon_color2_number_set1_2\", "
        "\"balloon_color2_number_set1_3\", \"balloon_color2_number_set1_4\", \"balloon_color2_number_set1_5\", "
        "\"balloon_color2_number_set1_6\", \"balloon_color2_number_set1_7\", \"balloon_color2_number_set1_8\", "
        "\"balloon_color2_number_set1_9\"]}";
    const std::string oneBug =
        "{\"id\": \"one\", \"objectSrc\": \"realworld_set_frog_bug_set2\", \"bgImg\": "
        "\"potsprite://scene/?id=RealWorldScene_167\", \"customKey1\": \"shade\", \"customKey2\": \"7cb342\", "
        "\"excludeObjectIds\": [\"frog_bug_set2_blue_bug\", \"frog_bug_set2_green_bug\", \"frog_bug_set2_yellow_bug\", "
        "\"frog_bug_set2_orange_bug\", \"frog_bug_set2_purple_bug\"]}";
    const std::string oneBugPond =
        "{\"id\": \"one\", \"objectSrc\": \"realworld_set_frog_bug_set3\", \"bgImg\": "
        "\"potsprite://scene/?id=RealWorldScene_190\", \"customKey1\": \"shade\", \"customKey2\": \"7cb342\", "
        "\"excludeObjectIds\": [\"frog_bug_set3_blue_bug\", \"frog_bug_set3_green_bug\", \"frog_bug_set3_yellow_bug\", "
        "\"frog_bug_set3_orange_bug\", \"frog_bug_set3_purple_bug\"]}";
    auto bugs = [](AttributeBasedQuizLayer* quiz) {
        const int shown = countSelector(quiz, "frog_bug");
        EXPECT_GE(shown, 1);
        EXPECT_LE(shown, 3) << "no more targets than the repeated list holds";
        EXPECT_EQ(quiz->pendingSolutions.size(), static_cast<size_t>(shown));
    };
    const Fixture rows[] = {
        {"BalloonPopQuiz_nofile", nullptr, maker<BalloonPopQuiz>(), false, "no quiz data", nullptr},
        {"BalloonPopQuiz_nosets", "", maker<BalloonPopQuiz>(), false, "no sets", nullptr},
        {"BalloonPopQuiz_empty", allExcluded.c_str(), maker<BalloonPopQuiz>(), false, "no objects", nullptr},
        {"BalloonPopV2Quiz_empty", allExcluded.c_str(), maker<BalloonPopV2Quiz>(), false, "no objects", nullptr},
        {"BalloonPopV3Quiz_empty", allExcluded.c_str(), maker<BalloonPopV3Quiz>(), false, "no objects", nullptr},
        {"BalloonPopUnlimitedQuiz_empty", allExcluded.c_str(), maker<BalloonPopUnlimitedQuiz>(), false, "no objects", nullptr},
        {"FeedTheSharkQuiz_noshark",
         "{\"id\": \"plain\", \"objectSrc\": \"realworld_set_sea_animal_set1\", \"bgImg\": "
         "\"common/backgrounds/background_fullbleed/background_sky.png\"}",
         maker<FeedTheSharkQuiz>(), false, "no \"rws133_shark_1\"", nullptr},
        {"HungryFrogQuiz_nocatcher",
         "{\"id\": \"nofrog\", \"objectSrc\": \"realworld_set_frog_bug_set1\", \"bgImg\": "
         "\"potsprite://scene/?id=RealWorldScene_129\", \"customKey1\": \"shade\", \"customKey2\": \"rws129_toad\"}",
         maker<HungryFrogQuiz>(), false, "no catcher \"rws129_toad\"", nullptr},
        {"HungryFrogV2Quiz_nofrog",
         "{\"id\": \"nofrog\", \"objectSrc\": \"realworld_set_frog_bug_set2\", \"bgImg\": "
         "\"potsprite://scene/?id=RealWorldScene_129\", \"customKey1\": \"shade\", \"customKey2\": \"7cb342\"}",
         maker<HungryFrogV2Quiz>(), false, "no \"rws129_frog_body\"", nullptr},
        {"HungryFrogV2Quiz_short", oneBug.c_str(), maker<HungryFrogV2Quiz>(), true, "", bugs},
        {"HungryFrogV3Quiz_short", oneBugPond.c_str(), maker<HungryFrogV3Quiz>(), true, "", bugs},
        {"ColorBallsQuiz_noletters",
         "{\"id\": \"letters\", \"type\": \"english_alphabets\", \"objectSrc\": \"realworld_set_colorball_letter_set1\"}",
         maker<ColorBallsQuiz>(), true, "names no letter set", [](AttributeBasedQuizLayer* quiz) {
             ASSERT_FALSE(quiz->pendingSolutions.empty());
             Node* ball = quiz->pendingSolutions.front();
             touchEndOn(quiz, dynamic_cast<AttributeQuizBaseSprite*>(ball));
             EXPECT_EQ(quiz->getCorrectAttempts(), 1);
             EXPECT_EQ(countSelector(ball, "color_ball_letter"), 0) << "no letter without a letter set";
         }},
    };
    for (const Fixture& row : rows) {
        SCOPED_TRACE(row.name);
        logLines.clear();
        AttributeBasedQuizLayer* quiz = start(row);
        ASSERT_NE(quiz, nullptr);
        EXPECT_EQ(initResult, row.plays);
        if (*row.logged) {
            EXPECT_TRUE(logged(row.logged)) << "the log says why";
        }
        if (!row.plays) {
            EXPECT_TRUE(logged(std::string("quiz \"") + row.name + "\"")) << "the log names the quiz";
        }
        if (row.plays && row.check) row.check(quiz);
        quiz->removeFromParent();
        step();
    }
}

// With fewer candies than balloons, each balloon shown carries a candy: the walk stops at the
// shorter list.
TEST_F(TapCatchRules, CandyBalloonsStopAtTheShorterList) {
    auto* candies = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet("candy_set3");
    ASSERT_NE(candies, nullptr);
    const auto all = candies->objects;
    candies->objects.resize(2);
    const Fixture row{"BalloonPopV3Quiz_twocandies",
                      "{\"id\": \"candy\", \"type\": \"color\", \"objectSrc\": "
                      "\"realworld_set_balloon_color2_number_set1\", \"customKey3\": \"balloon\"}",
                      maker<BalloonPopV3Quiz>(), true, "", nullptr};
    AttributeBasedQuizLayer* quiz = start(row);
    candies->objects = all;
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(initResult);
    EXPECT_EQ(countSelector(quiz, "balloon"), 2);
    EXPECT_EQ(countSelector(quiz, "balloon_candy"), 2) << "every balloon carries a candy";
}

// The question names a candy's colour: each balloon must show the colour of the candy it carries,
// not the colour its own picture link names (the number balloons come in fixed colours).
TEST_F(TapCatchRules, EachCandyBalloonShowsItsCandysColour) {
    const Fixture row{"BalloonPopV3Quiz_colours",
                      "{\"id\": \"candy\", \"type\": \"color\", \"objectSrc\": "
                      "\"realworld_set_balloon_color2_number_set1\", \"customKey3\": \"balloon\"}",
                      maker<BalloonPopV3Quiz>(), true, "", nullptr};
    AttributeBasedQuizLayer* quiz = start(row);
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(initResult);
    const auto balloons = QvApp::Common::DomUtils::querySelectorAll(quiz, "balloon");
    ASSERT_FALSE(balloons.empty());
    for (cocos2d::Node* balloon : balloons) {
        auto* record = AttributeBasedQuizLayer::getSchema(balloon);
        ASSERT_NE(record, nullptr);
        const std::string tint = QvApp::Common::Utilities::color3bToHex(record->color);
        cocos2d::Node* fill = QvApp::Common::DomUtils::querySelector(balloon, "balloon_fill");
        ASSERT_NE(fill, nullptr) << "balloon of tint " << tint;
        EXPECT_EQ(QvApp::Common::Utilities::color3bToHex(fill->getColor()), tint);
    }
}

// The archery board shows hundreds, tens and units of the score, and 999 from 1000 on while the
// count goes on.
TEST(ArcheryScoreBoard, ShowsThreeDigitsUpTo999) {
    const struct {
        int score;
        const char* shown;
    } rows[] = {{0, "000"}, {7, "007"}, {42, "042"}, {999, "999"}, {1000, "999"}, {12345, "999"}, {-3, "000"}};
    for (const auto& row : rows) EXPECT_EQ(QvApp::Quiz::TapCatch::boardDigits(row.score), row.shown) << row.score;
}

// Scene templates that repeat a placeholder are filled in two steps; a frog body inside the scene
// drawing is placed on the layer through its parents (the tongue starts there).
TEST(FrogCatch, SceneFramesAndTheBodysPlaceOnTheLayer) {
    EXPECT_EQ(QvApp::Quiz::TapCatch::sceneFrame("common/scenes/scene{0}/rws{1}_frog_{0}.png", "167", "4"),
              "common/scenes/scene167/rws167_frog_4.png");
    EXPECT_EQ(QvApp::Quiz::TapCatch::sceneNumberOf("potsprite://scene/?id=RealWorldScene_190"), "190");

    Node* layer = Node::create();
    layer->setPosition(10, 0);
    Node* background = Node::create();
    background->setPosition(100, 50);
    background->setScale(2.0f);
    Node* body = Node::create();
    body->setPosition(20, 30);
    layer->addChild(background);
    background->addChild(body);
    const Vec2 at = QvApp::Quiz::TapCatch::positionOnLayer(body, layer);
    EXPECT_FLOAT_EQ(at.x, 140.0f);
    EXPECT_FLOAT_EQ(at.y, 110.0f);
}
