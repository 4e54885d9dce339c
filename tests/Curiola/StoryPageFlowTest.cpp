#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HeadlessHarness.h"
#include "OneHarnessPerProcess.h"
#include "TestEnv.h"
#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "framework/StoryManager.h"
#include "pages/StoryPageLayer.h"
#include "services/ProtocolHandler.h"
#include "storage/DataStore.h"
#include "storage/UserDatabase.h"
#include "utils/Utilities.h"

using QvApp::HeadlessHarness;
using QvApp::Common::DomUtils;
using QvApp::Page::StoryPageLayer;
using QvApp::Quiz::StoryManager;

namespace {

// A user folder whose stored story progress has the first island done (its coin collected) and two
// stickers of the second earned.
std::string dataDirOnTheSecondIsland() {
    char pattern[] = "/tmp/curiola-storyXXXXXX";
    const std::string dir = mkdtemp(pattern);
    cocos2d::FileUtils::getInstance()->setWritablePath(dir + "/");
    QvApp::Storage::UserDatabase::getInstance()->close();
    QvApp::Quiz::StoryState state;
    state.currMilestoneIdx = 1;
    state.currStickerIdx = 2;
    state.lastEarnedStickerMilestoneIdx = 1;
    state.lastEarnedStickerIdx = 1;
    state.totalGoldCollected = 1;
    QvApp::Storage::DataStoreManager::getInstance()->getUser()->setKey(StoryManager::StateKey,
                                                                      StoryManager::serialiseState(state), -1);
    QvApp::Storage::UserDatabase::getInstance()->close();
    return dir;
}

StoryPageLayer* storyPage(HeadlessHarness& harness) {
    return dynamic_cast<StoryPageLayer*>(harness.runningScene()->getChildByTag(StoryPageLayer::NodeTag));
}

std::string labelText(HeadlessHarness& harness, const std::string& selector) {
    auto* label = dynamic_cast<cocos2d::Label*>(harness.find(selector));
    return label ? label->getString() : "";
}

int colouredStickers(cocos2d::Node* node) {
    int count = 0;
    for (cocos2d::Node* child : node->getChildren()) {
        if (child->getTag() == StoryPageLayer::StickerImageTag && child->getColor() != cocos2d::Color3B(30, 30, 30))
            ++count;
        count += colouredStickers(child);
    }
    return count;
}

}  // namespace

TEST(StoryPageFlowTest, TheHomeStickerButtonOpensTheVoyageAtTheCurrentIsland) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness::Options options;
    options.dataDir = dataDirOnTheSecondIsland();
    HeadlessHarness harness(options);
    ASSERT_TRUE(harness.started());
    harness.step(30);

    // The home page's sticker button sends "appprotocol://stickers", which shows the story page.
    cocos2d::Node* button = harness.find("sticker");
    ASSERT_NE(button, nullptr);
    harness.tapNode(button);
    harness.step(2);
    StoryPageLayer* page = storyPage(harness);
    ASSERT_NE(page, nullptr);

    // The second island is the current one: level 2, one coin, seven stickers in colour, and the boat
    // half a sticker past the last one earned.
    EXPECT_EQ(labelText(harness, "storyLevelLabel"), "Level 2");
    EXPECT_EQ(labelText(harness, "storyCoinsLabel"), "1");
    EXPECT_EQ(colouredStickers(page->getMap()), 7);
    cocos2d::Node* last = harness.find("lastEarnedSticker");
    ASSERT_NE(last, nullptr);

    // The boat lay beyond three quarters of the screen: the map glides until it stands at 15 percent.
    const float visibleWidth = QvApp::Common::Utilities::getVisibleSize().width;
    harness.stepSeconds(2.5f);
    const cocos2d::Vec2 boat = page->getMap()->convertToWorldSpace(page->getBoat()->getPosition());
    EXPECT_NEAR(boat.x, QvApp::Common::Utilities::getVisibleOrigin().x + 0.15f * visibleWidth, 1.0f);

    const std::string shots = curiola::test::binaryDir() + "/screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(harness.saveScreenshot(shots + "/story_page.png"));

    // Dragging moves the map along and stops at its start.
    const float before = page->getPanorama()->getPositionX();
    const float y = 0.3f * QvApp::Common::Utilities::getVisibleSize().height;
    harness.drag(cocos2d::Vec2(400, y), cocos2d::Vec2(250, y));
    harness.stepSeconds(1.0f);
    const float afterLeft = page->getPanorama()->getPositionX();
    EXPECT_LT(afterLeft, before);
    EXPECT_GE(afterLeft, visibleWidth - page->getMapWidth() - 0.01f);
    for (int i = 0; i < 6; ++i) harness.drag(cocos2d::Vec2(100, y), cocos2d::Vec2(500, y));
    harness.stepSeconds(1.0f);
    EXPECT_EQ(page->getPanorama()->getPositionX(), 0.0f);

    // The close button takes the page off; home stays.
    cocos2d::Node* close = harness.find("stickerBoardClose");
    ASSERT_NE(close, nullptr);
    harness.tapNode(close);
    harness.step(2);
    EXPECT_EQ(storyPage(harness), nullptr);
    EXPECT_NE(harness.find("sticker"), nullptr);

    // Three more quizzes of a star earn the third sticker of the island; the page shows it next time.
    for (int i = 0; i < 3; ++i) StoryManager::getInstance()->addQuizResult("SomeQuiz", 1, 3);
    EXPECT_NE(harness.userKey(StoryManager::StateKey).find("\"currStickerIdx\": 3"), std::string::npos);
    ASSERT_TRUE(QvApp::Common::ProtocolHandler::getInstance()->execute("appprotocol://stickers"));
    harness.step(2);
    page = storyPage(harness);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(colouredStickers(page->getMap()), 8);

    // The back key closes the page too, and only the page: home stays.
    harness.pressBack();
    harness.step(2);
    EXPECT_EQ(storyPage(harness), nullptr);
    EXPECT_NE(harness.find("sticker"), nullptr);
}
