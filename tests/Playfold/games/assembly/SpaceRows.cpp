// The space activity's rows: a character picked by tap (or by the 7 s timeout), the spaceship
// built from its four parts, a planet chosen (the sun is no destination), the flight steered by
// the arrows and by taps beside the ship, then either the arrival and the way back to the planets,
// or the flight left early by its planet button; home from the planets, and out through the intro.

#include "AssemblyPlay.h"
#include "2d/Scene.h"
#include "Playfold/Activities.h"
#include "base/Director.h"
#include "dom/DomUtils.h"

namespace curiola::games {

namespace {

using QvApp::Playfold::SpaceActivityScene;

const char* const kGroup = "assembly";
const char* const kPlanetPicked = "SpaceActivity/chrome/selection_1.mp3";

bool isShowing(cocos2d::Node* node) {
    for (cocos2d::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node && node->getDisplayedOpacity() == 255;
}

// Waits (time jumping) until the node is on show and wholly opaque.
cocos2d::Node* waitUntilShown(GameSession& s, const std::string& selector, float seconds = 6.0f) {
    cocos2d::Node* node = nullptr;
    s.skipWaitingUntil([&] { return isShowing(node = s.find(selector)); }, seconds);
    EXPECT_TRUE(isShowing(node)) << selector << " is not on show";
    return isShowing(node) ? node : nullptr;
}

// The intro: the characters fade in; `pick` is tapped (empty: the 7 s timeout picks one).
void chooseCharacter(GameSession& s, const std::string& pick) {
    ASSERT_NE(waitUntilShown(s, "character_girl"), nullptr);
    for (const char* who : {"character_boy", "character_cat"}) ASSERT_NE(waitUntilShown(s, who), nullptr);
    if (pick.empty()) {
        s.skipWaiting(7.2f);  // nobody taps: one is chosen at random
    } else {
        EXPECT_TRUE(s.screenshot(kGroup, "space_intro"));
        ASSERT_TRUE(s.tapNode(pick));
    }
    s.step(2);
    EXPECT_TRUE(s.soundAskedFor("SpaceActivity/chrome/character_selection_3.mp3"));
    for (const char* who : {"character_boy", "character_cat", "character_girl"})
        EXPECT_EQ(s.find(who), nullptr) << "no character is left to tap once one is chosen";
    EXPECT_NE(s.find("chosen_character_replica"), nullptr);
    s.skipWaiting(3.1f);  // the spacesuit flies on; 2.9 s later the assembly follows
}

// Drags each of the four parts onto the outline of its own selector.
void buildSpaceship(GameSession& s, bool shoot) {
    ASSERT_NE(s.waitForNode("part_spaceship_body"), nullptr) << "the assembly stage follows the intro";
    s.clearSounds();
    if (shoot) {
        EXPECT_TRUE(s.screenshot(kGroup, "space_assembly"));
    }
    for (const char* part : {"body", "wing_left", "wing_right", "window"}) {
        cocos2d::Node* piece = s.find(std::string("part_spaceship_") + part);
        cocos2d::Node* outline = s.find(std::string("outline_spaceship_") + part + "_outline");
        ASSERT_TRUE(piece && outline) << part;
        const cocos2d::Vec2 to = GameSession::centreOf(outline);
        ASSERT_TRUE(s.dragNode(piece, to)) << part;
        s.step(2);
        EXPECT_LT(GameSession::centreOf(piece).distance(to), 1.0f) << part << " snapped onto its outline";
        EXPECT_EQ(outline->getOpacity(), 0) << part << "'s outline is hidden under it";
    }
    EXPECT_TRUE(s.soundAskedFor("SpaceActivity/chrome/spaceship_part_touchdown.mp3"));
    EXPECT_TRUE(s.soundAskedFor("effect_puzzle_piece_drop"));
    s.skipWaiting(1.2f);
    EXPECT_EQ(s.find("part_spaceship_body"), nullptr) << "the parts make way for the whole ship";
    ASSERT_NE(s.find("launched_spaceship"), nullptr);
    EXPECT_TRUE(s.soundAskedFor("SpaceActivity/chrome/effect_rocket_launch.mp3"));
    if (shoot) {
        EXPECT_TRUE(s.screenshot(kGroup, "space_launch"));
    }
    s.skipWaiting(3.1f);
    ASSERT_NE(s.waitForNode("solar_planet_mars"), nullptr) << "the planets follow the launch";
}

// On the planets: the sun turns but takes nobody anywhere; the handle clicks; `planet` starts the flight.
void flyTo(GameSession& s, const std::string& planet, bool shoot) {
    s.clearSounds();
    if (shoot) {
        EXPECT_TRUE(s.screenshot(kGroup, "space_planets"));
    }
    ASSERT_TRUE(s.tapNode("solar_star_sun"));
    s.step(2);
    EXPECT_FALSE(s.soundAskedFor(kPlanetPicked)) << "the sun is no destination";
    EXPECT_NE(s.find("solar_star_sun"), nullptr);
    ASSERT_TRUE(s.tapNode("panel_board_handle"));
    EXPECT_TRUE(s.soundAskedFor("SpaceActivity/chrome/spaceship_handle_1.mp3"));
    ASSERT_TRUE(s.tapNode(planet));
    s.step(2);
    EXPECT_TRUE(s.soundAskedFor(kPlanetPicked));
    ASSERT_NE(s.waitForNode("gameplay_layer_spaceship"), nullptr) << "the flight follows the choice";
}

// Steers one lane each way by arrow, and by taps beside the ship; beyond the edge lane nothing moves.
void steer(GameSession& s) {
    cocos2d::Node* ship = s.find("gameplay_layer_spaceship");
    const float middle = ship->getPositionX();
    const auto x = [&] { return ship->getPositionX(); };
    ASSERT_TRUE(s.tapNode("gameplay_selector_right_control"));
    s.wait(0.2f);
    EXPECT_NEAR(x(), middle + 100, 0.5f) << "one lane right";
    ASSERT_TRUE(s.tapNode("gameplay_selector_right_control"));
    s.wait(0.2f);
    EXPECT_NEAR(x(), middle + 100, 0.5f) << "no lane beyond the right one";
    const cocos2d::Vec2 shipAt = GameSession::centreOf(ship);
    ASSERT_TRUE(s.tapAt(cocos2d::Vec2(shipAt.x - 120, shipAt.y + 120)));  // a tap left of the ship
    s.wait(0.2f);
    EXPECT_NEAR(x(), middle, 0.5f) << "a tap left of the ship moves it one lane left";
    ASSERT_TRUE(s.tapNode("gameplay_selector_left_control"));
    s.wait(0.2f);
    EXPECT_NEAR(x(), middle - 100, 0.5f);
    const cocos2d::Vec2 leftAt = GameSession::centreOf(ship);
    ASSERT_TRUE(s.tapAt(cocos2d::Vec2(leftAt.x + 120, leftAt.y + 120)));
    s.wait(0.2f);
    EXPECT_NEAR(x(), middle, 0.5f) << "a tap right of the ship moves it back to the middle";
    EXPECT_TRUE(s.soundAskedFor("SpaceActivity/chrome/button_press_2.mp3"));
    EXPECT_TRUE(s.soundAskedFor("common/chrome/effects/effect_whoosh.mp3"));
}

void arriveAtMars(GameSession& s) {
    chooseCharacter(s, "character_cat");
    buildSpaceship(s, true);
    flyTo(s, "solar_planet_mars", true);
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 0u);
    steer(s);
    EXPECT_TRUE(s.screenshot(kGroup, "space_flight"));
    // The flight lasts 25 s; the planet, its banner and words come, then the way back.
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("destination_planet") != nullptr; }, 27.0f)) << "the time runs out";
    EXPECT_EQ(s.find("gameplay_selector_left_control"), nullptr) << "the controls go with the time";
    EXPECT_EQ(s.find("planet_selection_home_button"), nullptr);
    EXPECT_TRUE(s.soundAskedFor("SpaceActivity/chrome/planet_approaching_2.mp3"));
    ASSERT_NE(waitUntilShown(s, "welcome_message", 9.0f), nullptr);
    EXPECT_TRUE(s.soundAskedFor("space_welcome_solar_planet_mars")) << "the planet's welcome is spoken";
    EXPECT_NE(s.find("welcome_banner"), nullptr);
    ASSERT_NE(waitUntilShown(s, "arrival_return_button", 9.0f), nullptr);
    EXPECT_TRUE(s.screenshot(kGroup, "space_arrival"));
    ASSERT_TRUE(s.tapNode("arrival_return_button"));
    ASSERT_NE(s.waitForNode("solar_planet_mars"), nullptr) << "back to the planets";
    s.step(2);
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 1u) << "one flight of this visit";
}

// Home from the planets brings a fresh intro; its exit leaves the activity, and the count with it.
void leaveByHome(GameSession& s) {
    ASSERT_TRUE(s.tapNode("space_home_button"));
    ASSERT_NE(waitUntilShown(s, "character_boy"), nullptr) << "the intro again, with a fresh choice";
    EXPECT_GE(SpaceActivityScene::nPlanetsVisited, 1u) << "the count lasts while the scene does";
    ASSERT_TRUE(s.tapNode("space_exit_button"));
    s.skipWaiting(1.0f);
    EXPECT_EQ(dynamic_cast<SpaceActivityScene*>(s.harness().runningScene()), nullptr) << "the activity is left";
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 0u) << "nothing of the visit is kept";
}

// The timeout picks; the flight to Saturn is left early by its planet button, then the next flight
// to Neptune counts as the second of the visit.
void leaveTheFlightEarly(GameSession& s) {
    chooseCharacter(s, "");
    buildSpaceship(s, false);
    flyTo(s, "solar_planet_saturn", false);
    s.skipWaiting(3.0f);
    ASSERT_TRUE(s.tapNode("planet_selection_home_button"));
    ASSERT_NE(s.waitForNode("solar_planet_neptune"), nullptr);
    s.step(2);
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 1u);
    ASSERT_TRUE(s.tapNode("solar_planet_neptune"));
    ASSERT_NE(s.waitForNode("gameplay_layer_spaceship"), nullptr);
    ASSERT_TRUE(s.tapNode("planet_selection_home_button"));
    ASSERT_NE(s.waitForNode("solar_planet_neptune"), nullptr);
    s.step(2);
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 2u);
}

}  // namespace

std::vector<QuizPlay> spaceRows() {
    const char* key = "Playfold.SpaceActivityScene";
    QuizPlay early = activityPlay(key, kGroup, leaveTheFlightEarly, leaveByHome, 8);
    early.name = "SpaceActivityScene_flightLeftEarly";
    return {activityPlay(key, kGroup, arriveAtMars, leaveByHome), early};
}

}  // namespace curiola::games
