// The pieces the arcade activities share: the points tile (its size follows its label, the label
// shows on an invisible tile), the life board's count, the end snow (none without its picture), and
// the file-level round state returning to a fresh process's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../../common/CommonTestSupport.h"
#include "2d/Label.h"
#include "2d/ParticleExamples.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "Playfold/ArcadeRoundState.h"
#include "arcade/ArcadeParts.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "platform/FileUtils.h"

namespace {

using QvApp::Common::DomUtils;
namespace Arcade = QvApp::Playfold::Arcade;

// Builds the shared arcade pieces on real engine nodes and checks their size, place, text and
// colours. The fixture writes two small pictures to a temporary folder, makes it the only search
// path and runs an empty scene, whose child root is the parent the pieces hang from. Inner labels
// are found by selector through DomUtils, so renaming a selector such as pLabel or lives breaks
// these tests. The last test stands outside the fixture and relies on a registration made before
// any test runs.
class ArcadePartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* fu = cocos2d::FileUtils::getInstance();
        // FileUtils is shared by the whole process, so its paths are kept before they are
        // replaced. A failed ASSERT below skips the test body but TearDown still runs, and it
        // needs these paths.
        savedPaths = fu->getSearchPaths();
        fu->setSearchPaths({folder.path() + "/"});
        ASSERT_TRUE(curiola::test::writePng(folder.path() + "/board.png", 120, 40));
        ASSERT_TRUE(curiola::test::writePng(folder.path() + "/life.png", 20, 16));
        auto* director = cocos2d::Director::getInstance();
        director->reset();
        director->runWithScene(cocos2d::Scene::create());
        // runWithScene only queues the scene; one turn of the loop makes it the running one.
        // Without it getRunningScene would give null below.
        director->mainLoop();
        root = cocos2d::Node::create();
        director->getRunningScene()->addChild(root);
    }
    void TearDown() override {
        cocos2d::Director::getInstance()->reset();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }
    std::string path(const char* name) const { return folder.path() + "/" + name; }

    curiola::test::TempFolder folder;
    std::vector<std::string> savedPaths;
    // Not owned here: the running scene keeps it alive, so it must not be used once the director
    // is reset.
    cocos2d::Node* root = nullptr;
};

TEST_F(ArcadePartsTest, PointsTileIsItsLabelWithTwentyPointsOfRoomAndShowsTheTextOnAnInvisibleTile) {
    struct Case {
        const char* text;
        const char* background;
        // May lie above 255, to try the cap.
        int opacity;
        int fontSize;
        const char* textColour;
        cocos2d::Color3B tile;
        cocos2d::Color3B label;
    };
    const Case cases[] = {
        {"0", "ffffff", 0, 25, "ffffff", {255, 255, 255}, {255, 255, 255}},
        {"120", "da005b", 0, 17, "ffffff", {0xda, 0x00, 0x5b}, {255, 255, 255}},
        {"4500", "", 255, 30, "", {255, 255, 255}, {0, 0, 0}},  // no colours: a white tile, black text
        {"7", "ffffff", 400, 30, "c6ff00", {255, 255, 255}, {0xc6, 0xff, 0x00}},  // the opacity is capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cocos2d::Sprite* tile = Arcade::createScoreLabel(c.text, c.background, c.opacity, c.fontSize, c.textColour);
        ASSERT_NE(tile, nullptr);
        auto* label = dynamic_cast<cocos2d::Label*>(DomUtils::querySelector(tile, "pLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        const cocos2d::Size text = label->getContentSize();
        EXPECT_GT(text.width, 0);
        // The room is shared by both sides: a label 30 wide gives a tile 50 wide with the label's
        // middle at 25.
        EXPECT_FLOAT_EQ(tile->getContentSize().width, text.width + 20);
        EXPECT_FLOAT_EQ(tile->getContentSize().height, text.height);
        EXPECT_EQ(label->getPosition(), cocos2d::Vec2(0.5f * (text.width + 20), 0.5f * text.height));
        // With the anchor at the lower left corner, a tile's position is that corner, which the
        // centring on a board has to allow for.
        EXPECT_EQ(tile->getAnchorPoint(), cocos2d::Vec2::ZERO);
        EXPECT_EQ(tile->getOpacity(), std::min(c.opacity, 255));
        // A child that took on its parent's opacity would show 0 on the tiles of opacity 0.
        EXPECT_EQ(label->getDisplayedOpacity(), 255) << "the text shows whatever the tile's opacity";
        EXPECT_EQ(tile->getColor(), c.tile);
        EXPECT_EQ(label->getColor(), c.label);
    }
    // A longer number makes a wider tile.
    cocos2d::Sprite* one = Arcade::createScoreLabel("1", "ffffff", 0, 20, "ffffff");
    cocos2d::Sprite* many = Arcade::createScoreLabel("1000", "ffffff", 0, 20, "ffffff");
    ASSERT_TRUE(one && many);
    EXPECT_GT(many->getContentSize().width, one->getContentSize().width);
}

TEST_F(ArcadePartsTest, PointsTileStandsCentredOnItsBoardAndShowsThePoints) {
    cocos2d::Sprite* board = cocos2d::Sprite::create(path("board.png"));
    ASSERT_NE(board, nullptr);
    root->addChild(board);
    // Has to come before addPointsTile, while nothing under root can show points.
    EXPECT_FALSE(Arcade::showPoints(root, 3)) << "no tile yet";
    cocos2d::Sprite* tile = Arcade::addPointsTile(board, "0", "ffffff", 0, 17, "ffffff", 0.23f);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(DomUtils::getSelector(tile), "pointsLabel");
    const cocos2d::Size b = board->getContentSize();
    // On the board 120 wide, a tile 50 wide starts at 35; its lower edge is at 0.23 of 40, which
    // is 9.2. Both are checked before the text changes to 40.
    EXPECT_FLOAT_EQ(tile->getPositionX(), 0.5f * (b.width - tile->getContentSize().width));
    EXPECT_FLOAT_EQ(tile->getPositionY(), 0.23f * b.height);
    EXPECT_TRUE(Arcade::showPoints(root, 40));
    EXPECT_EQ(static_cast<cocos2d::Label*>(DomUtils::querySelector(tile, "pLabel"))->getString(), "40");
    EXPECT_EQ(Arcade::addPointsTile(nullptr, "0", "ffffff", 0, 17, "ffffff", 0.23f), nullptr);
}

TEST_F(ArcadePartsTest, LifeBoardCountsTheLivesBesideItsIconAndNeedsItsPicture) {
    Arcade::LifeBoardStyle style;
    style.boardImage = path("board.png");
    style.icon = path("life.png");
    style.colour = "fbff00";
    cocos2d::Node* board = Arcade::addLifeBoard(root, style, cocos2d::Vec2(300, 200), 5);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLocalZOrder(), 500);
    auto* count = dynamic_cast<cocos2d::Label*>(DomUtils::querySelector(board, "lives"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "5");
    const float boardWidth = board->getContentSize().width;
    // The count ends at 0.9 of 120, which is 108, so a count 12 wide is placed at 96.
    EXPECT_FLOAT_EQ(count->getPositionX(), 0.9f * boardWidth - count->getContentSize().width) << "right-aligned by default";
    // Done while root holds a single board, since the second one brings its own lives label.
    EXPECT_TRUE(Arcade::showLives(root, 0));
    EXPECT_EQ(count->getString(), "0");

    // A board without picture (sized to it), its count a set distance after the icon.
    style.showBoard = false;
    style.bold = true;
    // Measured in icon widths from the icon's middle, and used in place of the right alignment.
    style.countAfterIcon = 1.8f;
    cocos2d::Node* plain = Arcade::addLifeBoard(root, style, cocos2d::Vec2(300, 100), 7);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), board->getContentSize());
    auto* plainCount = dynamic_cast<cocos2d::Label*>(DomUtils::querySelector(plain, "lives"));
    ASSERT_NE(plainCount, nullptr);
    // The icon's middle is at 12 + 10 = 22, so the count is expected at 22 + 36 = 58.
    const float iconX = 0.1f * boardWidth + 0.5f * 20;
    EXPECT_NEAR(plainCount->getPositionX(), iconX + 1.8f * 20, 0.5f);

    // showBoard is still false here, so the picture is needed even when it is not shown.
    style.boardImage = path("missing.png");
    EXPECT_EQ(Arcade::addLifeBoard(root, style, cocos2d::Vec2(0, 0), 3), nullptr);
}

TEST_F(ArcadePartsTest, EndSnowFallsFromWhereItStandsOnlyWithItsPicture) {
    cocos2d::ParticleSnow* snow = Arcade::addEndSnow(root, path("life.png"), cocos2d::Vec2(284, 320), 20, 1);
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->getParent(), root);
    EXPECT_EQ(snow->getLocalZOrder(), 1);
    // At 50 a second, 200 particles take four seconds to come out.
    EXPECT_EQ(snow->getTotalParticles(), 200);
    EXPECT_FLOAT_EQ(snow->getEmissionRate(), 50.0f);
    EXPECT_FLOAT_EQ(snow->getStartSize(), 20.0f);
    EXPECT_EQ(snow->getGravity(), cocos2d::Vec2(0, -50));
    EXPECT_EQ(snow->getPosition(), cocos2d::Vec2(284, 320));
    EXPECT_EQ(DomUtils::getSelector(snow), "endSnow");
    EXPECT_EQ(Arcade::addEndSnow(root, path("missing.png"), cocos2d::Vec2(0, 0), 40, 1), nullptr);
    EXPECT_EQ(Arcade::addEndSnow(nullptr, path("life.png"), cocos2d::Vec2(0, 0), 40, 1), nullptr);
}

int fileScore = 0;
// Its constructor does the registering during static initialisation, so the object has to exist
// though nothing reads it. The lambda needs no capture because fileScore has static storage.
const Arcade::RoundStateReset resetFileScore([] { fileScore = 0; });

TEST(ArcadeRoundState, EveryRegisteredFileReturnsToItsStartUpState) {
    // Any value but 0 will do; starting from 0, a reset that did nothing would pass.
    fileScore = 42;
    QvApp::Playfold::resetArcadeRoundState();
    EXPECT_EQ(fileScore, 0);
}

}  // namespace
