// The letter tracing quiz's skip rule on data it cannot play (a layer made directly, with the quiz
// data changed under it), and the shipped tracing content (character sets, crayons' palette
// indices). The quizzes played through the whole program are in LearnToWriteRowsTest.cpp.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../common/CommonTestSupport.h"
#include "../../TessaryTestSupport.h"
#include "../../framework/FrameworkTestSupport.h"
#include "controls/ColorPicker.h"
#include "controls/TraceableSprite.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizEvents.h"
#include "framework/QuizManager.h"
#include "framework/QuizStatsSchema.h"
#include "games/literacy/LearnToWrite.h"
#include "games/literacy/LearnToWriteTest.h"
#include "games/literacy/LearnToWriteTrain.h"
#include "games/literacy/TracingCharacter.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"

namespace {

using QvApp::Common::DomUtils;
using QvApp::Controls::TraceableSprite;

class TracingQuizTest : public curiola::test::TempUserStoreTest {
protected:
    void SetUp() override {
        TempUserStoreTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(stage.startStage("tracing", cocos2d::Size(1024, 576), cocos2d::Size(568, 320),
                                                 cocos2d::ResolutionPolicy::FIXED_HEIGHT));
        ASSERT_TRUE(curiola::test::searchResourcePack("json/quiz/LearnToWrite.json"));
        QvApp::Quiz::QuizManager::getInstance()->Initialize();
        auto* dispatcher = stage.director->getEventDispatcher();
        completeListener = dispatcher->addCustomEventListener(
            QvApp::Quiz::GameLayerEvent_RaiseLevelCompleteEvent, [this](cocos2d::EventCustom* e) {
                ++completed;
                EXPECT_NE(e->getUserData(), nullptr);
            });
    }
    void TearDown() override {
        stage.director->getEventDispatcher()->removeEventListener(completeListener);
        if (quiz) quiz->removeFromParent();
        stage.step();
        TempUserStoreTest::TearDown();
    }

    template <typename Quiz>
    Quiz* open(const std::string& name, bool expectPlayable = true) {
        if (quiz) quiz->removeFromParent();
        launch = std::make_unique<QvApp::Quiz::QuizLaunchInfo>();
        launch->quizName = name;
        auto* layer = Quiz::create();
        quiz = layer;
        stage.scene->addChild(layer);
        EXPECT_EQ(layer->init(launch.get()), expectPlayable) << name;
        stage.step(40);  // touches come on 0.5 s after init
        return layer;
    }
    TraceableSprite* tracingSprite() {
        return dynamic_cast<TraceableSprite*>(DomUtils::querySelector(quiz, "traceable_object"));
    }
    std::string character() {
        auto* s = tracingSprite();
        return s ? DomUtils::getAttribute(s, "character") : std::string();
    }

    curiola::test::OffscreenStage stage;
    std::unique_ptr<QvApp::Quiz::QuizLaunchInfo> launch;
    cocos2d::Node* quiz = nullptr;
    cocos2d::EventListenerCustom* completeListener = nullptr;
    int completed = 0;
};

TEST_F(TracingQuizTest, LearnToWriteSkipsWhenTheCatalogueSetIsShorterAndResetsAStaleCursor) {
    auto* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData("LearnToWrite");
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->sets.empty());
    auto& objects = data->sets[0]->objects;
    ASSERT_EQ(objects.size(), 26u);
    objects.push_back(objects.back());  // the set's list now says 27 characters, the catalogue has 26
    auto& c = QvApp::Quiz::LearnToWrite::cursor();
    c = {0, 26};
    curiola::test::LogCapture log;
    open<QvApp::Quiz::LearnToWrite>("LearnToWrite", false);
    bool logged = false;
    for (const auto& line : log.lines) logged |= line.find("has no character 26") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(completed, 0);

    objects.pop_back();
    c = {0, 40};  // beyond the set (it was longer once)
    open<QvApp::Quiz::LearnToWrite>("LearnToWrite");
    EXPECT_EQ(character(), "tracing_capital_alphabets_a");
    c = {9, 3};  // a set index beyond the sets
    open<QvApp::Quiz::LearnToWrite>("LearnToWrite");
    EXPECT_EQ(character(), "tracing_capital_alphabets_a");
}

// The training and test pages take their set through one step: no quiz data is the skip rule with
// one log line; a set found becomes the layer's current set.
TEST_F(TracingQuizTest, TrainingAndTestPagesSkipWithoutDataAndNameTheirSet) {
    curiola::test::LogCapture log;
    open<QvApp::Quiz::LearnToWriteTrain>("NoSuchTracingPage", false);
    open<QvApp::Quiz::LearnToWriteTest>("NoSuchTracingPage", false);
    int logged = 0;
    for (const auto& line : log.lines) logged += line.find("NoSuchTracingPage: no quiz data") != std::string::npos;
    EXPECT_EQ(logged, 2);

    auto* train = open<QvApp::Quiz::LearnToWriteTrain>("LearnToWriteTrain");
    auto* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData("LearnToWriteTrain");
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->sets.empty());
    bool named = false;
    for (const auto& set : data->sets) named |= set->id == train->getCurrentSetId();
    EXPECT_TRUE(named) << "\"" << train->getCurrentSetId() << "\" is a set of the quiz file";
    EXPECT_NE(tracingSprite(), nullptr);
    auto* test = open<QvApp::Quiz::LearnToWriteTest>("LearnToWriteTest");
    EXPECT_FALSE(test->getCurrentSetId().empty());
    EXPECT_NE(tracingSprite(), nullptr);
    EXPECT_EQ(completed, 0);
}

// The shipped character sets every tracing quiz reads.
TEST_F(TracingQuizTest, CharacterSetsHaveKindNamePictureAndSpokenName) {
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    auto* loader = QvApp::Common::ResourceLoader::getInstance();
    struct Row {
        const char* set;
        const char* kind;
        size_t size;
    } rows[] = {{"tracing_capital_alphabets", "letter", 26},
                {"tracing_small_alphabets", "letter", 26},
                {"tracing_cursive_alphabets", "letter", 26},
                {"tracing_cursive_alphabets_2", "letter", 26},
                {"tracing_numbers", "number", 10},
                {"tracing_shapes", "shape", 8},
                {"tracing_shape_2", "shape", 8},
                {"tracing_spanish", "letter_spanish", 27},
                {"tracing_hindi", "letter_hindi", 43}};
    for (const Row& r : rows) {
        auto* set = store->getSet(r.set);
        ASSERT_NE(set, nullptr) << r.set;
        EXPECT_EQ(set->objects.size(), r.size) << r.set;
        for (const auto* o : set->objects) {
            EXPECT_EQ(o->kind, r.kind) << o->id;
            EXPECT_FALSE(o->name.empty()) << o->id;
            EXPECT_TRUE(cocos2d::FileUtils::getInstance()->isFileExist(o->imagePath)) << o->id;
            EXPECT_FALSE(loader->getAudio(o->name).empty()) << "spoken name of " << o->id;
        }
    }
}

// Every crayon's colour code is the palette index of its colour, so a red crayon draws red.
TEST_F(TracingQuizTest, CrayonsCarryThePaletteIndexOfTheirColour) {
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    auto* picker = QvApp::Controls::ColorPicker::getInstance();
    int checked = 0;
    for (const char* name :
         {"crayon_set1", "crayon_set3", "crayon_set4", "crayon_set5", "crayon_set6", "crayon_set7"}) {
        auto* set = store->getSet(name);
        ASSERT_NE(set, nullptr) << name;
        for (const auto* o : set->objects) {
            EXPECT_EQ(picker->getColor4BFromColorIndex(o->colorCode), o->colorValue) << o->id;
            EXPECT_EQ(picker->getColorName(o->colorValue), "color_" + o->colorName) << o->id;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 6 + 4 + 3 + 4 + 5 + 4);
    const char* board[] = {"crayon_set4_crayon_1", "crayon_set4_crayon_2", "crayon_set4_crayon_3"};
    EXPECT_EQ(store->getObject(board[0])->colorCode, "5");
    EXPECT_EQ(store->getObject(board[1])->colorCode, "13");
    EXPECT_EQ(store->getObject(board[2])->colorCode, "11");
}

}  // namespace
