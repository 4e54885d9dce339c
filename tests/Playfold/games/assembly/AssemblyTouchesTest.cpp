// What a child's stray touches do in the assembly activities: a car part dropped off its place slides
// back to its slot (whole inside the window when let go at its edge), a letter piece jumps back, a part never goes onto
// another part's shadow, and parts snap while the finger is still down; the back and home buttons;
// a set file that cannot be read.

#include <filesystem>
#include <fstream>

#include "AssemblyPlay.h"
#include "OneHarnessPerProcess.h"
#include "Playfold/Activities.h"
#include "base/Director.h"
#include "common/ads/AdsManager.h"
#include "platform/FileUtils.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Playfold::AlphabetShadowActivityLayer;

}  // namespace

class AssemblyTouches : public ::testing::Test {
protected:
    void SetUp() override { SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS(); }
    void open(const char* key) {
        QvApp::Common::Utilities::setRandomSeed(3);
        session = std::make_unique<GameSession>(nodeLink(key));
        ASSERT_TRUE(session->started());
        session->wait(1.0f);
    }
    std::unique_ptr<GameSession> session;
};

// A part dropped off its place slides back to its slot: left on another part's place it would lie
// under that part once it is put there.
TEST_F(AssemblyTouches, CarPartDroppedOffItsPlaceGoesBackAndNeverTakesAnotherPartsShadow) {
    open(kCars);
    GameSession& s = *session;
    cocos2d::Node* wheel = s.waitForNode("peg_vehicle10_wheel_back");
    ASSERT_NE(wheel, nullptr);
    const cocos2d::Vec2 slot = GameSession::centreOf(wheel);
    const struct {
        const char* where;
        cocos2d::Vec2 to;
    } drops[] = {
        {"on the lamp's place (another part's)", GameSession::centreOf(s.find("vehicle10_lamp"))},
        {"in open sky", cocos2d::Vec2(GameSession::centreOf(s.find("vehicleParent")).x + 220, 170)},
    };
    for (const auto& drop : drops) {
        ASSERT_TRUE(s.dragFromTo(GameSession::centreOf(wheel), drop.to, 8, wheel)) << drop.where;
        s.wait(0.5f);
        EXPECT_LT(GameSession::centreOf(wheel).distance(slot), 1.0f) << "dropped " << drop.where << ", back in its slot";
    }
    EXPECT_FALSE(s.soundAskedFor("effect_tyre_fitting"));
    // The lamp is still waiting off screen: only two parts are out at once.
    EXPECT_FALSE(onScreen(GameSession::centreOf(s.find("peg_vehicle10_lamp"))));
}

// A wheel taken by its edge and let go with the finger at the window's edge: it comes back into
// view whole, and the child takes it again and puts it on its place.
TEST_F(AssemblyTouches, CarPartLetGoAtTheWindowsEdgeComesBackWhole) {
    open(kCars);
    GameSession& s = *session;
    cocos2d::Node* wheel = s.waitForNode("peg_vehicle10_wheel_back");
    ASSERT_NE(wheel, nullptr);
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    const struct {
        const char* edge;
        cocos2d::Vec2 grip;  // where on the wheel the finger takes it, from its centre, in shares
        cocos2d::Vec2 to;
    } cases[] = {
        {"right", {-0.4f, 0.0f}, {win.width - 2, win.height * 0.6f}},
        {"top", {0.0f, -0.4f}, {win.width * 0.5f, win.height - 2}},
        {"left", {0.4f, 0.0f}, {2, win.height * 0.6f}},
    };
    for (const auto& c : cases) {
        const cocos2d::Rect box = screenBox(wheel);
        const cocos2d::Vec2 grip(box.getMidX() + c.grip.x * box.size.width, box.getMidY() + c.grip.y * box.size.height);
        ASSERT_TRUE(s.dragFromTo(grip, c.to, 16, wheel)) << c.edge;
        s.wait(0.5f);
        const cocos2d::Rect after = screenBox(wheel);
        EXPECT_TRUE(after.getMinX() >= -0.5f && after.getMaxX() <= win.width + 0.5f && after.getMinY() >= -0.5f &&
                    after.getMaxY() <= win.height + 0.5f)
            << "let go at the " << c.edge << " edge, the wheel hangs out of the window";
    }
    const cocos2d::Vec2 shadow = GameSession::centreOf(s.find("vehicle10_wheel_back"));
    ASSERT_TRUE(s.dragFromTo(GameSession::centreOf(wheel), shadow, 16, wheel));
    s.step(2);
    EXPECT_LT(GameSession::centreOf(wheel).distance(shadow), 1.0f) << "taken again and put on its place";
}

TEST_F(AssemblyTouches, PartsSnapDuringTheMoveBeforeTheFingerLifts) {
    open(kCars);
    GameSession& s = *session;
    cocos2d::Node* wheel = s.waitForNode("peg_vehicle10_wheel_front");
    ASSERT_NE(wheel, nullptr);
    const cocos2d::Vec2 from = GameSession::centreOf(wheel);
    const cocos2d::Vec2 shadow = GameSession::centreOf(s.find("vehicle10_wheel_front"));
    s.harness().touchDown(from);
    for (int i = 1; i <= 6; ++i) s.harness().touchMove(from + (shadow - from) * (i / 6.0f));
    EXPECT_LT(GameSession::centreOf(wheel).distance(shadow), 1.0f) << "snapped with the finger still down";
    EXPECT_TRUE(s.soundAskedFor("effect_tyre_fitting")) << "a tyre fits with the tyre sound";
    // Dragging on past the shadow does not take it off again.
    s.harness().touchMove(shadow + cocos2d::Vec2(80, 60));
    s.harness().touchUp(shadow + cocos2d::Vec2(80, 60));
    EXPECT_LT(GameSession::centreOf(wheel).distance(shadow), 1.0f);
    s.dragFromTo(shadow, shadow + cocos2d::Vec2(0, 120));
    EXPECT_LT(GameSession::centreOf(wheel).distance(shadow), 1.0f) << "a matched part cannot be dragged again";
}

TEST_F(AssemblyTouches, LetterPieceDroppedAwayJumpsBackToItsSlot) {
    open(kLetters);
    GameSession& s = *session;
    cocos2d::Node* piece = s.waitForNode("peg_alphabet_a_part_1");
    ASSERT_NE(piece, nullptr);
    const cocos2d::Vec2 home = GameSession::centreOf(piece);
    // Onto another piece's place, then onto open space: back home each time.
    for (const char* other : {"alphabet_a_part_3", "alphabet_a_part_2"}) {
        s.dragFromTo(home, GameSession::centreOf(s.find(other)));
        s.step(2);
        EXPECT_LT(GameSession::centreOf(piece).distance(home), 1.0f) << "dropped on " << other;
    }
    EXPECT_FALSE(s.soundAskedFor("effect_puzzle_piece_drop"));
    // Every piece has the letter's one colour, one of the six; the outline is faint grey.
    const cocos2d::Color3B colour = piece->getColor();
    bool listed = false;
    for (const char* hex : AlphabetShadowActivityLayer::kPieceColours)
        listed = listed || QvApp::Common::Utilities::parseHexColor(hex) == colour;
    EXPECT_TRUE(listed);
    EXPECT_EQ(s.find("peg_alphabet_a_part_2")->getColor(), colour);
    cocos2d::Node* outline = s.find("alphabet_a_outline");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->getColor(), cocos2d::Color3B::GRAY);
    EXPECT_EQ(outline->getOpacity(), 80);
}

TEST_F(AssemblyTouches, BackButtonWaitsForAnAdThenLeaves) {
    open(kCars);
    GameSession& s = *session;
    ASSERT_NE(s.waitForNode("activityNavigationBack"), nullptr);
    auto* ads = QvApp::Common::AdsManager::getInstance();
    ads->setRetryFlag(true);
    EXPECT_TRUE(s.tapNode("activityNavigationBack"));
    s.step(5);
    EXPECT_NE(s.find("vehicleParent"), nullptr) << "an ad on screen: the press is ignored";
    ads->setRetryFlag(false);
    EXPECT_TRUE(s.tapNode("activityNavigationBack"));
    EXPECT_TRUE(s.waitUntil([&] { return s.find("vehicleParent") == nullptr; }, 2.0f)) << "left the activity";
    // Entering again continues the rotation with vehicle 11.
    QvApp::Services::Navigator::navigateToUri(nodeLink(kCars));
    EXPECT_NE(s.waitForNode("peg_vehicle11_wheel_back"), nullptr);
}

TEST_F(AssemblyTouches, HomeButtonOfTheLettersLeaves) {
    open(kLetters);
    GameSession& s = *session;
    ASSERT_TRUE(s.pressHome());
    EXPECT_TRUE(s.waitUntil([&] { return s.find("letterParent") == nullptr; }, 2.0f));
}

// A set file that cannot be read: a log line and the child is taken back, no crash, no empty page.
TEST_F(AssemblyTouches, UnreadableSetFileGoesBack) {
    GameSession s("");
    ASSERT_TRUE(s.started());
    s.step(5);
    const std::string home = QvApp::Services::Navigator::getCurrentUri();
    const auto folder = std::filesystem::temp_directory_path() / "curiola-broken-sets";
    for (const char* path : {"json/activities/vehicle_parts/vehicle_parts_set10.json",
                             "json/activities/ship_parts/ship_parts_set1.json",
                             "json/activities/alphabet_parts/alphabet_parts_alphabet_a.json"}) {
        std::filesystem::create_directories((folder / path).parent_path());
        std::ofstream(folder / path) << "{\"partsList\": [";
    }
    cocos2d::FileUtils::getInstance()->addSearchPath(folder.string() + "/", true);
    for (const char* key : {kCars, kShips, kLetters}) {
        QvApp::Services::Navigator::navigateToUri(nodeLink(key));
        s.step(10);
        EXPECT_EQ(QvApp::Services::Navigator::getCurrentUri(), home) << key << " went back";
        EXPECT_EQ(s.find("vehicleParent"), nullptr) << key;
        EXPECT_EQ(s.find("letterParent"), nullptr) << key;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace curiola::games
