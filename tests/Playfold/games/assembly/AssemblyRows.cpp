// The assembly activities played by touch through the whole program: letters built piece by piece
// (then the next letter), vehicles from the first one (set 10: wheels, then the lamp; the flag
// rises, the van drives off, set 11 follows), ships (the horn, then the next ship). Then what a
// child's stray touches do: a car part dropped away stays, a letter piece jumps back, a part never
// goes onto another part's shadow, and parts snap while the finger is still down.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ActivityPlay.h"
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
using QvApp::Playfold::CarPartsAssemblingActivityLayer;
using QvApp::Playfold::ShipPartsAssemblingActivityLayer;

const char* const kGroup = "assembly";
const char* const kLetters = "Playfold.AlphabetShadowActivityLayer";
const char* const kCars = "Playfold.CarPartsAssemblingActivityLayer";
const char* const kShips = "Playfold.ShipPartsAssemblingActivityLayer";

// Plays the content on show: a screenshot with the first parts out, then every part in place.
ActivityStep assembleAndShoot(std::string shot, int leastParts) {
    return [shot, leastParts](GameSession& s) {
        ASSERT_NE(s.waitForNode("peg_" + shot), nullptr) << "the first set is not on show";
        EXPECT_TRUE(s.screenshot(kGroup, shot));
        EXPECT_GE(assembleEveryPart(s), leastParts);
    };
}

void letterEnds(GameSession& s) {
    cocos2d::Node* picture = s.find("animObject");
    ASSERT_NE(picture, nullptr) << "the apple of the letter a";
    EXPECT_FLOAT_EQ(picture->getScale(), 0.0f) << "hidden until the letter is complete";
    s.skipWaiting(3.0f);  // 1 s pause, then the letter fades while the picture grows and speaks
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    EXPECT_EQ(s.find("letterParent")->getOpacity(), 0) << "the letter has faded";
    for (const char* sound : {"alphabet_a", "alphabet_phonic_a", "alphabet_object_a"}) EXPECT_TRUE(s.soundAskedFor(sound)) << sound;
    EXPECT_TRUE(s.screenshot(kGroup, "alphabet_a_complete"));
    s.skipWaiting(2.5f);
    EXPECT_NE(s.waitForNode("peg_alphabet_b_part_1"), nullptr) << "the page is built again with the letter b";
    EXPECT_EQ(AlphabetShadowActivityLayer::currentSetCounter(), 2);
}

void carEnds(GameSession& s) {
    cocos2d::Node* flag = s.find("flag");
    ASSERT_NE(flag, nullptr) << "set 10 has a flag";
    const float flagStart = flag->getPositionY();
    cocos2d::Node* vehicle = s.find("vehicleParent");
    s.skipWaiting(2.0f);  // 1.5 s to the effect, the flag rises for 1 s
    s.skipWaiting(1.0f);
    EXPECT_EQ(flag->getOpacity(), 255);
    EXPECT_NEAR(flag->getPositionY(), flagStart + 140, 1.0f);
    EXPECT_TRUE(s.soundAskedFor("effect_car_horn")) << "set 10's finishing sound";
    s.skipWaiting(2.0f);
    EXPECT_LT(vehicle->getPositionX(), -50) << "the van drives off to the left";
    s.skipWaiting(4.0f);
    EXPECT_NE(s.waitForNode("peg_vehicle11_wheel_back"), nullptr) << "vehicle 11 follows";
    EXPECT_EQ(CarPartsAssemblingActivityLayer::currentSetCounter(), 2);
}

void shipEnds(GameSession& s) {
    EXPECT_TRUE(s.soundAskedFor("activities/ships_activity/background.mp3"));
    EXPECT_TRUE(s.soundAskedFor("activities/ships_activity/drop.mp3")) << "every ship part drops with one sound";
    cocos2d::Node* ship = s.find("vehicleParent");
    s.skipWaiting(3.0f);
    EXPECT_TRUE(s.soundAskedFor("activities/ships_activity/horn_2.mp3") ||
                s.soundAskedFor("activities/ships_activity/ship_horn_1.mp3"));
    s.skipWaiting(3.0f);
    EXPECT_LT(ship->getPositionX(), -400) << "the ship has sailed off";
    s.skipWaiting(3.0f);
    EXPECT_NE(s.waitForNode("peg_ship2_cabin"), nullptr) << "ship 2 follows";
    EXPECT_EQ(ShipPartsAssemblingActivityLayer::currentSetCounter(), 2);
}

const std::vector<ActivityPlay> kRows = {
    ActivityPlay(kLetters, kGroup, assembleAndShoot("alphabet_a_part_1", 3), letterEnds),
    ActivityPlay(kCars, kGroup, assembleAndShoot("vehicle10_wheel_back", 3), carEnds),
    ActivityPlay(kShips, kGroup, assembleAndShoot("ship1_cabin", 2), shipEnds),
};
const ActivityRowsOf kListed(kRows);

}  // namespace

INSTANTIATE_TEST_SUITE_P(Assembly, ActivityPlayThrough, ::testing::ValuesIn(kRows), activityRowName);

// ---- a child's stray touches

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

TEST_F(AssemblyTouches, CarPartDroppedAwayStaysAndNeverTakesAnotherPartsShadow) {
    open(kCars);
    GameSession& s = *session;
    cocos2d::Node* wheel = s.waitForNode("peg_vehicle10_wheel_back");
    ASSERT_NE(wheel, nullptr);
    // Onto the lamp's shadow (another part's): no snap, it stays where it was dropped.
    const cocos2d::Vec2 lampShadow = GameSession::centreOf(s.find("vehicle10_lamp"));
    s.dragFromTo(GameSession::centreOf(wheel), lampShadow);
    s.step(2);
    EXPECT_LT(GameSession::centreOf(wheel).distance(lampShadow), 1.0f) << "left where the finger lifted";
    EXPECT_FALSE(s.soundAskedFor("effect_tyre_fitting"));
    // Into open sky: stays there too.
    const cocos2d::Vec2 sky(GameSession::centreOf(s.find("vehicleParent")).x + 220, 170);
    s.dragFromTo(GameSession::centreOf(wheel), sky);
    s.step(2);
    EXPECT_LT(GameSession::centreOf(wheel).distance(sky), 1.0f);
    // The lamp is still waiting off screen: only two parts are out at once.
    EXPECT_FALSE(onScreen(GameSession::centreOf(s.find("peg_vehicle10_lamp"))));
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
