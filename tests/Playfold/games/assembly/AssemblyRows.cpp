// The assembly rows: letters built piece by piece (then the next letter), vehicles from the first
// one (set 10: wheels, then the lamp; the flag rises, the van drives off, set 11 follows), ships
// (the funnel first dropped on the cabin's place, then every part; the horn, then the next ship).

#include <algorithm>

#include "AssemblyPlay.h"
#include "Playfold/Activities.h"
#include "base/Director.h"

namespace curiola::games {

namespace {

using QvApp::Playfold::AlphabetShadowActivityLayer;
using QvApp::Playfold::CarPartsAssemblingActivityLayer;
using QvApp::Playfold::ShipPartsAssemblingActivityLayer;

const char* const kGroup = "assembly";

// Plays the content on show: a screenshot with the first parts out, then every part in place.
Step assembleAndShoot(std::string shot, int leastParts) {
    return [shot, leastParts](GameSession& s) {
        ASSERT_NE(s.waitForNode("peg_" + shot), nullptr) << "the first set is not on show";
        EXPECT_TRUE(s.screenshot(kGroup, shot));
        EXPECT_GE(assembleEveryPart(s), leastParts);
    };
}

// The ship as a child may start it: the funnel dropped on the cabin's place, a look, the cabin put
// on its place and a look (the reach watch sees where the funnel lies), then every part.
void shipWithAWrongDrop(GameSession& s) {
    cocos2d::Node* funnel = s.waitForNode("peg_ship1_chimney");
    ASSERT_NE(funnel, nullptr) << "the first ship is not on show";
    ASSERT_TRUE(s.dragNode(funnel, GameSession::centreOf(s.find("ship1_cabin")), 12));
    s.wait(1.0f);
    ASSERT_TRUE(s.dragInto("peg_ship1_cabin", "ship1_cabin", 12));
    s.wait(1.0f);
    EXPECT_TRUE(s.screenshot(kGroup, "ship1_funnel_dropped_then_cabin"));
    EXPECT_GE(assembleEveryPart(s), 1);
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
    cocos2d::Node* vehicle = s.find("vehicleParent");
    // Set 10's flag (50 x 92 points) stands centred on (480, 170) once risen: the foot of its pole
    // on the grass at 124, the road below it.
    constexpr float kFlagFoot = 170.0f - 46.0f;
    s.skipWaiting(1.4f);  // 1.5 s to the effect, the flag rises for 1 s
    float lowest = 1e9f;
    for (int frame = 0; frame < 20; ++frame) {
        s.skipWaiting(0.1f);
        if (flag->getOpacity() > 0 && screenBox(flag).size.height > 0) lowest = std::min(lowest, screenBox(flag).getMinY());
    }
    EXPECT_GE(lowest, kFlagFoot - 1.0f) << "the rising flag shows below the foot of its pole, over the road";
    EXPECT_EQ(flag->getOpacity(), 255);
    EXPECT_NEAR(screenBox(flag).getMidY(), 170.0f, 1.0f) << "the risen flag stands whole at its place";
    EXPECT_NEAR(screenBox(flag).size.height, 92.0f, 1.0f);
    EXPECT_TRUE(s.soundAskedFor("effect_car_horn")) << "set 10's finishing sound";
    s.skipWaiting(1.6f);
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

}  // namespace

std::vector<QuizPlay> assemblyRows() {
    std::vector<QuizPlay> rows = {
        activityPlay(kLetters, kGroup, assembleAndShoot("alphabet_a_part_1", 3), letterEnds),
        activityPlay(kCars, kGroup, assembleAndShoot("vehicle10_wheel_back", 3), carEnds),
        activityPlay(kShips, kGroup, shipWithAWrongDrop, shipEnds),
    };
    for (QuizPlay& row : spaceRows()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace curiola::games
