// The letter tracing quiz and its training and test pages on the shipped pack: a trace along the
// character's stroke ends the quiz, a scribble does not; the buttons move the class's cursor; the
// pages' squares; the shipped tracing content (character sets, crayons' palette indices).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../common/CommonTestSupport.h"
#include "../../TessaryTestSupport.h"
#include "../../framework/FrameworkTestSupport.h"
#include "controls/ColorPicker.h"
#include "controls/QvButton.h"
#include "controls/TraceableSprite.h"
#include "controls/div.h"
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

using cocos2d::Vec2;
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
                delete static_cast<QvApp::Common::QuizStatsSchema*>(e->getUserData());
            });
        skipListener = dispatcher->addCustomEventListener(QvApp::Quiz::GameLayerEvent_RaiseGameSkipEvent,
                                                          [this](cocos2d::EventCustom*) { ++skipped; });
    }
    void TearDown() override {
        stage.director->getEventDispatcher()->removeEventListener(completeListener);
        stage.director->getEventDispatcher()->removeEventListener(skipListener);
        if (quiz) quiz->removeFromParent();
        stage.step();
        TempUserStoreTest::TearDown();
    }

    template <typename Quiz>
    Quiz* open(const std::string& name, bool expectPlayable = true) {
        if (quiz) quiz->removeFromParent();
        launch = std::make_unique<QvApp::Quiz::QuizLaunchInfo>();
        launch->quizName = name;
        launch->quizUri = "appprotocol://scene/?id=PlayGroundPage&q1={id=" + name + "}";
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
    // A finger from path point to path point of the sprite's stroke, in world space.
    void traceAlongPath(TraceableSprite* sprite) {
        ASSERT_FALSE(sprite->pathPoints.empty());
        curiola::test::Finger finger;
        finger.down(sprite->convertToWorldSpace(sprite->pathPoints.front()));
        for (const Vec2& p : sprite->pathPoints) finger.move(sprite->convertToWorldSpace(p));
        finger.up(sprite->convertToWorldSpace(sprite->pathPoints.back()));
    }
    // A small zigzag in the sprite's bottom-left corner: on the sprite, far from most of its stroke.
    void scribble(TraceableSprite* sprite) {
        curiola::test::Finger finger;
        const Vec2 o = sprite->convertToWorldSpace(Vec2(4, 4));
        finger.down(o);
        for (int i = 1; i <= 6; ++i) finger.move(o + Vec2(3.0f * i, (i % 2) * 6.0f));
        finger.up(o + Vec2(18, 0));
    }
    void tapNode(cocos2d::Node* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::Rect box = DomUtils::getWorldBoundingBox(node);
        curiola::test::Finger finger;
        finger.tap(Vec2(box.getMidX(), box.getMidY()));
    }
    cocos2d::Node* button(const std::string& name) {
        for (auto* child : quiz->getChildren()) {
            auto* b = dynamic_cast<QvApp::Controls::QvButton*>(child);
            if (b && b->getButtonName() == name) return b;
        }
        return nullptr;
    }

    curiola::test::OffscreenStage stage;
    std::unique_ptr<QvApp::Quiz::QuizLaunchInfo> launch;
    cocos2d::Node* quiz = nullptr;
    cocos2d::EventListenerCustom* completeListener = nullptr;
    cocos2d::EventListenerCustom* skipListener = nullptr;
    int completed = 0;
    int skipped = 0;
};

TEST_F(TracingQuizTest, LearnToWriteAcceptsATraceAlongTheStrokeAndRefusesAScribble) {
    auto* layer = open<QvApp::Quiz::LearnToWrite>("LearnToWrite");
    EXPECT_EQ(character(), "tracing_capital_alphabets_a") << "the first play shows the first character";
    auto* sprite = tracingSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(DomUtils::querySelectorAll(layer, "menuItem").size(), 6u) << "six crayons";
    EXPECT_NE(QvApp::Controls::ColorPicker::getInstance()->getColorIndexFromColor4B(
                  QvApp::Controls::ColorPicker::getInstance()->getColor()),
              "")
        << "a palette colour is picked";

    scribble(sprite);
    stage.step(200);
    EXPECT_EQ(completed, 0) << "a scribble off the path is refused";
    EXPECT_EQ(layer->getWrongAttempts(), 0);
    EXPECT_EQ(layer->getCorrectAttempts(), 0);

    int rejected = 0;
    auto* probe = stage.director->getEventDispatcher()->addCustomEventListener(
        sprite->eventNames[3], [&](cocos2d::EventCustom*) { ++rejected; });
    traceAlongPath(sprite);
    stage.director->getEventDispatcher()->removeEventListener(probe);
    EXPECT_EQ(rejected, 0) << "a trace along the stroke";
    EXPECT_FALSE(sprite->isDrawing) << "drawing stops at acceptance";
    EXPECT_EQ(DomUtils::querySelector(layer, "traceable_object"), sprite);
    stage.step(60);
    EXPECT_EQ(completed, 0) << "the stars play first";
    stage.step(120);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(layer->getWrongAttempts(), 0);
}

TEST_F(TracingQuizTest, LearnToWriteButtonsReloadWithTheMovedCursor) {
    open<QvApp::Quiz::LearnToWrite>("LearnToWrite");
    EXPECT_EQ(character(), "tracing_capital_alphabets_a");
    tapNode(button("previousCharacter"));
    EXPECT_EQ(skipped, 1);
    open<QvApp::Quiz::LearnToWrite>("LearnToWrite");
    EXPECT_EQ(character(), "tracing_capital_alphabets_z") << "previous on character 0: the last one";
    tapNode(button("nextCharacter"));
    open<QvApp::Quiz::LearnToWrite>("LearnToWrite");
    EXPECT_EQ(character(), "tracing_capital_alphabets_a") << "next on the last: the first";
    tapNode(button("numbers"));
    EXPECT_EQ(skipped, 3);
    open<QvApp::Quiz::LearnToWrite>("LearnToWrite");
    EXPECT_EQ(character(), "tracing_numbers_0") << "a set button starts that set at its first character";
    EXPECT_EQ(QvApp::Quiz::LearnToWrite::cursor().currentSetIndex, 3);
}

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

TEST_F(TracingQuizTest, TrainingSquareTurnsGreenAfterATraceAndThePageLeavesBySkip) {
    auto* layer = open<QvApp::Quiz::LearnToWriteTrain>("LearnToWriteTrain");
    auto* square = dynamic_cast<QvApp::Controls::div*>(DomUtils::querySelector(layer, "trainingSquare"));
    ASSERT_NE(square, nullptr);
    tapNode(square);
    EXPECT_EQ(square->getColor(), cocos2d::Color3B(255, 0, 0)) << "no stroke yet";
    auto* sprite = tracingSprite();
    ASSERT_NE(sprite, nullptr);
    traceAlongPath(sprite);
    tapNode(square);
    EXPECT_EQ(square->getColor(), cocos2d::Color3B(0, 255, 0));
    tapNode(square);
    EXPECT_EQ(square->getColor(), cocos2d::Color3B(0, 255, 0)) << "stays green";

    cocos2d::Node* next = nullptr;
    for (int i = 0; i < 900 && !next; ++i) {
        stage.step();
        next = DomUtils::querySelector(layer, "nextButton");
    }
    tapNode(next);
    EXPECT_EQ(skipped, 1);
    stage.step(120);
    EXPECT_EQ(completed, 0) << "the page never ends by itself";
}

TEST_F(TracingQuizTest, TrainingPageShowsTheCharactersInOrder) {
    auto& c = QvApp::Quiz::LearnToWriteTrain::cursor();
    for (int play = 1; play <= 3; ++play) {
        open<QvApp::Quiz::LearnToWriteTrain>("LearnToWriteTrain");
        EXPECT_EQ(c.characterCursor, play) << "play " << play << " showed " << character();
    }
    c.characterCursor = 40;  // beyond every set: starts again at the first character
    open<QvApp::Quiz::LearnToWriteTrain>("LearnToWriteTrain");
    EXPECT_EQ(c.characterCursor, 1);
}

TEST_F(TracingQuizTest, TestSquareAsksForTheCoefficientEveryPress) {
    auto* layer = open<QvApp::Quiz::LearnToWriteTest>("LearnToWriteTest");
    EXPECT_NE(tracingSprite(), nullptr);
    auto* square = DomUtils::querySelector(layer, "resultSquare");
    tapNode(square);
    tapNode(square);
    EXPECT_EQ(layer->getResultRequests(), 2);
    stage.step(120);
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
    } rows[] = {{"tracing_capital_alphabets", "letter", 26}, {"tracing_small_alphabets", "letter", 26},
                {"tracing_cursive_alphabets", "letter", 26}, {"tracing_cursive_alphabets_2", "letter", 26},
                {"tracing_numbers", "number", 10},           {"tracing_shapes", "shape", 8},
                {"tracing_shape_2", "shape", 8},             {"tracing_spanish", "letter_spanish", 27},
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
    for (const char* name : {"crayon_set1", "crayon_set3", "crayon_set4", "crayon_set5", "crayon_set6", "crayon_set7"}) {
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
