// An attribute-based quiz played end to end in the headless program: opened from its scene URI,
// answered with taps and a drag into a hole, and recorded in the user store. The quiz is a fixture of
// this file (two options and one peg with its hole) put in through the controller's layer-creator
// seam under a real catalogue name; key 154 ahead of it in the list cannot be played and is skipped.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeadlessHarness.h"
#include "OneHarnessPerProcess.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizBaseScene.h"
#include "framework/QuizController.h"
#include "framework/QuizManager.h"
#include "framework/ScoreRecord.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;
using QvApp::HeadlessHarness;
using QvApp::Quiz::AttributeBasedQuizLayer;
using QvApp::Quiz::QuizBaseLayer;
using QvApp::Quiz::QuizController;
using QvApp::Schema::AttributeQuizSchema;
using QvApp::Schema::AttributeSpriteSchema;

namespace {

const char* const kFixtureName = "MatchTheShadow";
const char* const kBrokenName = "CountTheFeaturesQuiz";

// Tap the right option (not the wrong one), then drag the peg into its hole.
class FixtureAttributeQuiz : public AttributeBasedQuizLayer {
public:
    static FixtureAttributeQuiz* make() {
        auto* quiz = new FixtureAttributeQuiz();
        quiz->init();
        quiz->autorelease();
        return quiz;
    }

    AttributeQuizSchema* getData() override {
        auto* q = new AttributeQuizSchema();
        q->questionText = "tap the red one, then fit the peg";
        q->backgroundColor1 = "ffffff";
        q->backgroundColor2 = "ddeeff";
        q->matchKeys = {"pegholehash"};
        auto* right =
            createClickableSpriteSchema("potsprite://rectangle/?h=60&w=60&color=ff0000", Vec2(120, 200), Size(-1, -1));
        right->isSolution = true;
        right->selector = "attrRight";
        auto* wrong =
            createClickableSpriteSchema("potsprite://rectangle/?h=60&w=60&color=0000ff", Vec2(240, 200), Size(-1, -1));
        wrong->selector = "attrWrong";
        auto* peg = createPegSpriteSchema("potsprite://rectangle/?h=50&w=50&color=00aa00", "square", Vec2(120, 100));
        peg->selector = "attrPeg";
        auto* hole = createPegHoleSchema("potsprite://rectangle/?h=50&w=50&color=333333", "square", Vec2(400, 150));
        hole->selector = "attrHole";
        q->spriteSchemas = {right, wrong, peg, hole};
        return q;
    }
    void loadView(AttributeQuizSchema* quiz) override { absolutePositionView(quiz); }

    // The play time is pinned at about 3 s (inside the fastest band), so the score does not depend
    // on how fast the machine runs the frames.
    void onQuizProcessingComplete() override {
        _startTicks = QvApp::Common::Utilities::getTicks() - 3000;
        AttributeBasedQuizLayer::onQuizProcessingComplete();
    }
};

struct InstallFixture {
    InstallFixture() {
        // Key 154 comes from the factory; every other name plays the fixture.
        QuizController::setQuizLayerCreator([](const std::string& name) -> QuizBaseLayer* {
            return name == kBrokenName ? nullptr : FixtureAttributeQuiz::make();
        });
    }
    ~InstallFixture() { QuizController::setQuizLayerCreator(nullptr); }
};

}  // namespace

TEST(AttributeQuizFlowTest, TapsAndADragIntoTheHoleFinishTheQuizAndItsScoreIsStored) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    InstallFixture fixture;
    HeadlessHarness::Options options;
    options.uri =
        std::string("appprotocol://scene/?id=PlayGroundPage&q1={id=") + kBrokenName + "}&q2={id=" + kFixtureName + "}";
    HeadlessHarness harness(options);
    ASSERT_TRUE(harness.started());
    harness.stepSeconds(1.0f);

    auto* scene = dynamic_cast<QvApp::Scenes::QuizBaseScene*>(harness.runningScene());
    ASSERT_NE(scene, nullptr);
    QuizController* controller = scene->getController();
    ASSERT_NE(controller, nullptr);
    auto* quiz = dynamic_cast<FixtureAttributeQuiz*>(controller->getCurrentLayer());
    ASSERT_NE(quiz, nullptr) << "key 154 has no question and is skipped";
    EXPECT_EQ(quiz->getOwnLaunchInfo().quizName, kFixtureName);

    Node* right = harness.find("attrRight");
    Node* wrong = harness.find("attrWrong");
    Node* peg = harness.find("attrPeg");
    Node* hole = harness.find("attrHole");
    ASSERT_TRUE(right && wrong && peg && hole);

    harness.tapNode(wrong);
    EXPECT_EQ(quiz->getWrongAttempts(), 1);
    harness.tapNode(right);
    EXPECT_EQ(quiz->getCorrectAttempts(), 1);
    EXPECT_EQ(quiz->pendingSolutions.size(), 1u);

    // A drop far from the hole goes home without a wrong attempt.
    harness.drag(HeadlessHarness::centreOf(peg), Vec2(300, 60));
    harness.stepSeconds(0.5f);
    EXPECT_EQ(quiz->getWrongAttempts(), 1);
    EXPECT_TRUE(peg->getPosition().equals(Vec2(120, 100)));

    harness.drag(HeadlessHarness::centreOf(peg), HeadlessHarness::centreOf(hole));
    harness.stepSeconds(0.5f);
    EXPECT_TRUE(peg->getPosition().equals(hole->getPosition()));

    QvApp::Quiz::AppScoreRecord record;
    const std::string text = harness.userKey(QvApp::Quiz::QuizManager::ScoreRecordKey);
    ASSERT_TRUE(QvApp::Quiz::AppScoreRecord::parse(text, record)) << text;
    ASSERT_EQ(record.quizList.count(kFixtureName), 1u) << text;
    const auto& entry = record.quizList.at(kFixtureName);
    EXPECT_EQ(entry.nQuizPlayed, 1);
    EXPECT_EQ(entry.correctAttempts, 2);
    EXPECT_EQ(entry.wrongAttempts, 1);
    EXPECT_EQ(entry.stars, 3);  // 50 x 1.0 + 5 x (2 - 1) = 55 of 50
    // The quiz that could not be played left no result.
    auto broken = record.quizList.find(kBrokenName);
    EXPECT_TRUE(broken == record.quizList.end() || broken->second.nQuizPlayed == 0);
}
