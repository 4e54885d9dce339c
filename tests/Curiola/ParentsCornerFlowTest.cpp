/*
 * Runs the parents' corner from link to report in one headless program. A start page registered
 * during static initialization is opened by URI, a score record is stored, and the corner link is
 * then executed twice: first answered wrong, then right. The helpers keep no state of their own;
 * they look at the running scene afresh, so each check needs the harness stepped first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "HeadlessHarness.h"
#include "OneHarnessPerProcess.h"
#include "TestEnv.h"
#include "common/base/BaseScene.h"
#include "controls/ParentalFlyout.h"
#include "dom/DomUtils.h"
#include "framework/QuizManager.h"
#include "framework/QuizProtocolHandler.h"
#include "pages/ParentPageScene.h"
#include "pages/ParentsControlV2.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"
#include "services/ProtocolHandler.h"
#include "storage/DataStore.h"

using namespace cocos2d;

namespace {

// A plain page to start from: the parents' corner is opened from it the way its button does.
Node* createStartPage(std::string, std::string) {
    auto* scene = QvApp::Common::BaseScene::create();
    auto* layer = LayerColor::create(Color4B(80, 160, 80, 255));
    // The selector is the test's only handle on this page: finding it means the page is still up.
    QvApp::Common::DomUtils::setSelector(layer, "parentsFlowStart");
    scene->addChild(layer);
    return scene;
}

// The constructor of this namespace-scope object registers the page before the test body runs, so
// the id in the start URI can be resolved.
struct RegisterStartPage {
    RegisterStartPage() {
        QvApp::Common::BigFactory::getInstance()->registerwithFactory("ParentsFlowStartPage", createStartPage);
    }
} registerStartPage;

// Looks at direct children only and returns the first match; a null scene gives null, the same
// answer as no gate.
QvApp::Controls::ParentalFlyout* shownGate(Scene* scene) {
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* gate = dynamic_cast<QvApp::Controls::ParentalFlyout*>(child)) return gate;
    return nullptr;
}

// The product the gate asks for, read from its question ("What is seven times eight?").
int answerOf(const std::string& question) {
    static const std::map<std::string, int> numbers = {{"one", 1},  {"two", 2}, {"three", 3}, {"four", 4},
                                                       {"five", 5}, {"six", 6}, {"seven", 7}, {"eight", 8},
                                                       {"nine", 9}, {"ten", 10}};
    std::vector<int> factors;
    std::istringstream words(question);
    for (std::string w; words >> w;) {
        std::string bare;
        // Dropping punctuation and case lets "eight?" match "eight"; the cast is needed because
        // std::isalpha is undefined for negative char values.
        for (char c : w)
            if (std::isalpha(static_cast<unsigned char>(c))) bare += static_cast<char>(std::tolower(c));
        if (auto it = numbers.find(bare); it != numbers.end()) factors.push_back(it->second);
    }
    // "seven" and "eight" give 7 * 8 = 56. Any count of number words other than two gives -1,
    // which no real product can equal.
    return factors.size() == 2 ? factors[0] * factors[1] : -1;
}

bool cornerShown(QvApp::HeadlessHarness& harness) {
    // A dynamic_cast of null is null, so having no running scene counts as not shown.
    return dynamic_cast<QvApp::Scenes::ParentPageScene*>(harness.runningScene()) != nullptr;
}

TEST(ParentsCornerFlowTest, TheCornerOpensOnlyThroughTheGateAnsweredRight) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::HeadlessHarness::Options options;
    options.uri = "appprotocol://page?id=ParentsFlowStartPage";
    QvApp::HeadlessHarness harness(options);
    ASSERT_TRUE(harness.started());
    ASSERT_NE(harness.find("parentsFlowStart"), nullptr);

    // Something for the report to show.
    QvApp::Quiz::AppScoreRecord record;
    record.quizList["BalloonPopQuiz"].correctAttempts = 9;
    record.quizList["BalloonPopQuiz"].wrongAttempts = 2;
    record.quizList["BalloonPopQuiz"].totalTimeSpent = 300;
    record.quizList["BalloonPopQuiz"].nQuizPlayed = 2;
    record.quizList["BodyPartsQuiz"].correctAttempts = 4;
    record.quizList["BodyPartsQuiz"].totalTimeSpent = 75;
    record.quizList["BodyPartsQuiz"].nQuizPlayed = 1;
    // Cancelled but never played, yet it is one of the three entries behind the three progress
    // rows expected at the end.
    record.quizList["BubbleCatchQuiz"].nQuizCancelled = 1;
    QvApp::Services::AppManager::get()->getDataStoreManager()->getUser()->setKey(
        QvApp::Quiz::QuizManager::ScoreRecordKey, record.serialize(), -1);
    // Comes after setKey so that the record is already in the store when the manager initializes.
    QvApp::Quiz::QuizManager::getInstance()->Initialize();

    auto openCornerLink = [&]() {
        EXPECT_TRUE(QvApp::Common::ProtocolHandler::getInstance()->execute(
            QvApp::Common::QuizProtocolHandler::ParentsControlV2));
        harness.step(2);
    };
    // Types the number one key at a time, so 57 taps 5, then 7. ASSERT_NE leaves only this lambda,
    // not the whole test.
    auto answer = [&](int value) {
        for (char digit : std::to_string(value)) {
            Node* key = harness.find(std::string("parentalGateKey_") + digit);
            ASSERT_NE(key, nullptr) << digit;
            harness.tapNode(key);
        }
        harness.step(3);
    };

    // The link shows the gate over the current page, not the corner.
    openCornerLink();
    QvApp::Controls::ParentalFlyout* gate = shownGate(harness.runningScene());
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(cornerShown(harness));
    EXPECT_EQ(harness.find("progressTable"), nullptr);
    int product = answerOf(gate->getQuestionText());
    // Stops on the -1 of an unread question as well as on one-digit products.
    ASSERT_GE(product, 10) << gate->getQuestionText();

    // A wrong answer closes the gate and leaves the page as it was.
    answer(product + 1);
    EXPECT_EQ(shownGate(harness.runningScene()), nullptr);
    EXPECT_FALSE(cornerShown(harness));
    EXPECT_NE(harness.find("parentsFlowStart"), nullptr);

    // Asked again and answered right, the gate opens the corner with the child's report.
    openCornerLink();
    // The first gate has left the scene, so both the pointer and the product are read again.
    gate = shownGate(harness.runningScene());
    ASSERT_NE(gate, nullptr);
    product = answerOf(gate->getQuestionText());
    answer(product);
    harness.step(3);
    ASSERT_TRUE(cornerShown(harness));
    EXPECT_EQ(harness.find("parentsFlowStart"), nullptr);
    EXPECT_NE(harness.find("tabItemSprite"), nullptr);  // the program finds the chrome pictures
    EXPECT_NE(harness.find("parentsHomeButton"), nullptr);
    EXPECT_NE(harness.find("parentsSwitch_sound"), nullptr);
    EXPECT_NE(harness.find("parentsExternalLink_rateus"), nullptr);
    ASSERT_NE(harness.find("progressTable"), nullptr);
    // One row for each quiz put in the record above.
    EXPECT_EQ(QvApp::Common::DomUtils::querySelectorAll(harness.runningScene(), "progressRow").size(), 3u);

    const std::filesystem::path shots = std::filesystem::path(curiola::test::binaryDir()) / "screenshots";
    std::filesystem::create_directories(shots);
    const std::string shot = (shots / "parents_corner.png").string();
    // Removing an earlier picture first makes the existence check prove that this run wrote one.
    std::filesystem::remove(shot);
    EXPECT_TRUE(harness.saveScreenshot(shot));
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
