#pragma once

// Fixture of the attribute-based quiz layer tests: a Director on an offscreen 960 x 540 view (design
// points equal to pixels, so the quiz area is 960 x 504), the generated resource pack, a seeded random
// generator, captured log lines and the level-complete and game-load events counted. A test quiz
// takes its question record from the test and lays it out at absolute positions; sprites are plain
// rectangles ("potsprite://rectangle/") of exact point sizes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../SpriteKitFixture.h"
#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizEvents.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace curiola::test {

using QvApp::Quiz::AttributeBasedQuizLayer;
using QvApp::Quiz::AttributeQuizBaseSprite;
using QvApp::Schema::AttributeQuizSchema;
using QvApp::Schema::AttributeSpriteSchema;

// A quiz whose question comes from the test.
class TestAttributeQuiz : public AttributeBasedQuizLayer {
public:
    static TestAttributeQuiz* create(std::function<AttributeQuizSchema*()> maker, bool absolute = true) {
        auto* quiz = new TestAttributeQuiz();
        quiz->maker = std::move(maker);
        quiz->absolute = absolute;
        if (!quiz->init()) {
            delete quiz;
            return nullptr;
        }
        quiz->autorelease();
        return quiz;
    }
    AttributeQuizSchema* getData() override { return maker ? maker() : nullptr; }
    void loadView(AttributeQuizSchema* quiz) override {
        if (absolute)
            absolutePositionView(quiz);
        else
            AttributeBasedQuizLayer::loadView(quiz);
    }
    // The test's own handling of a right answer when set (an animated answer), else the layer's.
    void onSolutionSpriteClicked(cocos2d::Node* node) override {
        if (answer)
            answer(node);
        else
            AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    }
    const std::vector<std::string>& texturesToRelease() const { return _texturesToRelease; }

    std::function<AttributeQuizSchema*()> maker;
    std::function<void(cocos2d::Node*)> answer;
    bool absolute = true;
};

// One touch that ended on the sprite (a touch begin clears every sprite's flag first), judged as
// the layer judges touch ends.
inline void touchEndOn(AttributeBasedQuizLayer* quiz, AttributeQuizBaseSprite* sprite) {
    for (cocos2d::Node* node : quiz->sprites)
        if (auto* s = dynamic_cast<AttributeQuizBaseSprite*>(node)) s->touched = false;
    sprite->touched = true;
    quiz->FinishAttributeProcessing();
}

// A w x h rectangle record at a position.
inline AttributeSpriteSchema* rectRecord(float w, float h, const cocos2d::Vec2& position) {
    return AttributeBasedQuizLayer::createRectangleSpriteSchema(w, h, "ff0000", position);
}

// A question of these records and match keys, without a question bar.
inline AttributeQuizSchema* questionOf(std::vector<AttributeSpriteSchema*> records,
                                       std::vector<std::string> keys = {}) {
    auto* q = new AttributeQuizSchema();
    q->spriteSchemas = std::move(records);
    q->matchKeys = std::move(keys);
    q->showsQuestionBar = false;
    return q;
}

// An 80 x 80 tappable option at (x, 250): a solution or a wrong option, silent or not.
inline AttributeSpriteSchema* optionAt(float x, bool solution, bool silent = false) {
    AttributeSpriteSchema* r = rectRecord(80, 80, cocos2d::Vec2(x, 250));
    r->isSolution = solution;
    r->isSilent = silent;
    return r;
}

class AttributeLayerTest : public ::testing::Test, protected OffscreenStage {
protected:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;

    void SetUp() override {
        const cocos2d::Size frame(kWidth, kHeight);
        ASSERT_NO_FATAL_FAILURE(startStage("attribute-layer", frame, frame, cocos2d::ResolutionPolicy::EXACT_FIT));
        ASSERT_TRUE(searchResourcePack("common/chrome/quiz/bubble.png"));
        QvApp::Common::Utilities::setRandomSeed(11);
        cocos2d::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        auto* dispatcher = director->getEventDispatcher();
        completeListener = dispatcher->addCustomEventListener(
            QvApp::Quiz::GameLayerEvent_RaiseLevelCompleteEvent, [this](cocos2d::EventCustom* e) {
                auto* record = static_cast<const QvApp::Common::QuizStatsSchema*>(e->getUserData());
                if (record) scores.push_back(*record);
            });
        loadListener = dispatcher->addCustomEventListener(QvApp::Quiz::GameLayerEvent_RaiseGameLoadEvent,
                                                          [this](cocos2d::EventCustom*) { ++gameLoads; });
        step();
    }

    void TearDown() override {
        auto* dispatcher = director->getEventDispatcher();
        dispatcher->removeEventListener(completeListener);
        dispatcher->removeEventListener(loadListener);
        cocos2d::setLogSink(nullptr);
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        director->reset();
    }

    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A quiz on the scene, initialised with a launch record; null when its init failed.
    TestAttributeQuiz* startQuiz(std::function<AttributeQuizSchema*()> maker, bool absolute = true) {
        TestAttributeQuiz* quiz = TestAttributeQuiz::create(std::move(maker), absolute);
        if (!quiz) return nullptr;
        scene->addChild(quiz);
        launch.quizName = "TestAttributeQuiz";
        launch.complexity = "low";
        initResult = quiz->init(&launch);
        return quiz;
    }

    // The sprite built from a record.
    static AttributeQuizBaseSprite* spriteOf(AttributeBasedQuizLayer* quiz, const AttributeSpriteSchema* record) {
        for (auto* list : {&quiz->sprites, &quiz->holes})
            for (cocos2d::Node* node : *list)
                if (AttributeBasedQuizLayer::getSchema(node) == record)
                    return dynamic_cast<AttributeQuizBaseSprite*>(node);
        return nullptr;
    }

    bool logged(const std::string& text) const {
        for (const auto& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> logLines;
    std::vector<QvApp::Common::QuizStatsSchema> scores;
    int gameLoads = 0;
    QvApp::Quiz::QuizLaunchInfo launch;
    bool initResult = false;
    cocos2d::EventListenerCustom* completeListener = nullptr;
    cocos2d::EventListenerCustom* loadListener = nullptr;
};

}  // namespace curiola::test
