/*
 * Drives the quiz URI handler on a bare director whose parents' page is replaced by a counting
 * factory, so a test can tell a link that raised the parental gate from one that reached the page.
 * Each test passes a URI to the handler, directly or through the router, then searches the running
 * scene for the gate and reads the counter. Handler, router, navigator and page factory are
 * process-wide, so the fixture clears shared state around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "BareDirector.h"
#include "FrameworkTestSupport.h"
#include "common/base/BaseScene.h"
#include "cocos2d.h"
#include "controls/ParentalFlyout.h"
#include "framework/QuizProtocolHandler.h"
#include "services/BigFactory.h"
#include "services/Navigator.h"
#include "services/ProtocolHandler.h"

using QvApp::Common::QuizProtocolHandler;
using QvApp::Controls::ParentalFlyout;

namespace {

class QuizProtocolHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        curiola::test::startBareDirector(cocos2d::Size(1366, 768));
        QvApp::Services::Navigator::reset();
        // Stands for the parents' corner page: counts how often the navigator asks for it.
        QvApp::Common::BigFactory::getInstance()->registerwithFactory(
            "Corvane.ParentPageScene", [this](std::string, std::string) -> cocos2d::Node* {
                ++parentsPageRequests;
                return QvApp::Common::BaseScene::create();
            });
    }
    void TearDown() override {
        // The factory lambda captures this fixture, so it has to go before the fixture dies; a
        // later page request would otherwise increment a counter that no longer exists.
        QvApp::Common::BigFactory::getInstance()->unregisterAll();
        QvApp::Common::ProtocolHandler::getInstance()->unregisterAll();
        QvApp::Services::Navigator::reset();
        cocos2d::Director::getInstance()->reset();
    }

    // The gate on the running scene, or null.
    static ParentalFlyout* shownGate() {
        // Looks at direct children only and needs a running scene, since the scene pointer is
        // dereferenced unchecked.
        for (cocos2d::Node* child : cocos2d::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* gate = dynamic_cast<ParentalFlyout*>(child)) return gate;
        return nullptr;
    }
    // Enters the tens digit, then the units: 42 becomes 4 and 2. That limits value to 0 through
    // 99. The main loop then turns once before the caller checks the outcome.
    static void answer(ParentalFlyout* gate, int value) {
        gate->enterDigit(value / 10);
        gate->enterDigit(value % 10);
        cocos2d::Director::getInstance()->mainLoop();
    }

    int parentsPageRequests = 0;
};

}  // namespace

TEST_F(QuizProtocolHandlerTest, AnswersOnlyItsOwnUrisExactly) {
    // Near misses that must be refused: another page, the parents' page with an extra parameter, a
    // trailing slash, an upper-case scheme and an empty string.
    for (const std::string uri :
         {"appprotocol://page?id=PlayGroundPage&type=play", "appprotocol://page?id=Corvane.ParentPageScene&x=1",
          "appprotocol://stickers/", "APPPROTOCOL://stickers", ""}) {
        EXPECT_FALSE(QuizProtocolHandler::execute(uri)) << uri;
        EXPECT_EQ(shownGate(), nullptr) << uri;
    }
}

TEST_F(QuizProtocolHandlerTest, ParentsCornerOpensOnlyThroughTheGate) {
    ASSERT_TRUE(QuizProtocolHandler::execute(QuizProtocolHandler::ParentsControlV2));
    ParentalFlyout* gate = shownGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(parentsPageRequests, 0);
    answer(gate, gate->getExpectedAnswer());
    EXPECT_EQ(shownGate(), nullptr);
    EXPECT_EQ(parentsPageRequests, 1);
}

TEST_F(QuizProtocolHandlerTest, ARefusedGateOnlyLogs) {
    ASSERT_TRUE(QuizProtocolHandler::execute(QuizProtocolHandler::ParentsControlV2));
    ParentalFlyout* gate = shownGate();
    ASSERT_NE(gate, nullptr);
    // Capturing starts after the gate is up, so the single line expected below can come only from
    // the refusal.
    curiola::test::LogCapture log;
    // 99 is wrong unless it happens to be the expected answer, in which case 98 is used; both have
    // the two digits answer() types.
    answer(gate, gate->getExpectedAnswer() == 99 ? 98 : 99);
    EXPECT_EQ(parentsPageRequests, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "QvFnlog : Name QuizProtocolHandler::ParentsFlyoutInterceptReject");
}

TEST_F(QuizProtocolHandlerTest, TheRouterSendsBothRoutesHereAndEveryParentsLinkToTheGate) {
    // TearDown empties the router, so a test that goes through it has to register the routes
    // itself.
    QuizProtocolHandler::registerWithProtocolFactory();
    auto* router = QvApp::Common::ProtocolHandler::getInstance();
    // A parents' link with extra parameters still meets the gate, never the page directly.
    ASSERT_TRUE(router->execute("appprotocol://page?id=Corvane.ParentPageScene&tab=2"));
    ASSERT_NE(shownGate(), nullptr);
    EXPECT_EQ(parentsPageRequests, 0);
    // Cancelling is checked separately from a wrong answer: after a loop turn the page must still
    // not have been requested.
    shownGate()->cancel();
    cocos2d::Director::getInstance()->mainLoop();
    EXPECT_EQ(parentsPageRequests, 0);

    // The stickers route puts the story page over the running scene.
    EXPECT_TRUE(router->execute(QuizProtocolHandler::Stickers));
    EXPECT_NE(cocos2d::Director::getInstance()->getRunningScene()->getChildByTag(34340909), nullptr);
}

TEST_F(QuizProtocolHandlerTest, WithoutARunningSceneNoGateIsLeftBehind) {
    // Drops the scene that SetUp started, and does so before the capture so that only the
    // handler's own output is counted.
    cocos2d::Director::getInstance()->reset();
    curiola::test::LogCapture log;
    EXPECT_FALSE(QuizProtocolHandler::execute(QuizProtocolHandler::ParentsControlV2));
    EXPECT_EQ(log.lines.size(), 1u);  // the gate reports that there is no scene
}
