// The space activity's rows: a character picked by tap (or by the 7 s timeout), the spaceship
// built from its four parts, a planet chosen (the sun is no destination), the flight steered by
// the arrows and by taps beside the ship, then either the arrival and the way back to the planets,
// or the flight left early by its planet button; home from the planets, and out through the intro.

#include "AssemblyPlay.h"
#include <cmath>
#include <functional>
#include <string>

#include "ScreenPixels.h"

#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "Playfold/Activities.h"
#include "base/Director.h"
#include "dom/DomUtils.h"

namespace curiola::games {

namespace {

using QvApp::Playfold::SpaceActivityScene;

const char* const kGroup = "assembly";
const char* const kPlanetPicked = "SpaceActivity/chrome/selection_1.mp3";

// Shown and wholly opaque (a button box by its picture).
bool isShowing(cocos2d::Node* node) {
    if (!node) return false;
    for (cocos2d::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (dynamic_cast<cocos2d::LayerColor*>(node) && !node->getChildren().empty()) node = node->getChildren().front();
    return node->getDisplayedOpacity() == 255;
}

// Lets time jump in frames of `frame` seconds until `done`: the flight's long waits, where the child
// only watches (the objects fall their two points a frame and are tested against the ship every
// frame; the 1 s timer and the meter tick once a frame).
bool skipInFrames(GameSession& s, float frame, float seconds, const std::function<bool()>& done) {
    auto* director = cocos2d::Director::getInstance();
    director->setFixedDeltaTime(frame);
    bool reached = done();
    for (int i = 0; i < static_cast<int>(seconds / frame + 0.5f) && !reached; ++i) {
        s.step();
        reached = done();
    }
    director->setFixedDeltaTime(1.0f / 60);
    return reached;
}

// Waits (time jumping) until the node is on show and wholly opaque.
cocos2d::Node* waitUntilShown(GameSession& s, const std::string& selector, float seconds = 6.0f) {
    cocos2d::Node* node = nullptr;
    s.skipWaitingUntil([&] { return isShowing(node = s.find(selector)); }, seconds);
    EXPECT_TRUE(isShowing(node)) << selector << " is not on show";
    return isShowing(node) ? node : nullptr;
}

// The window's outline lies on the middle of the body: once the body is placed, its dark rim still
// shows on the pale body, so the child sees where the window goes.
void expectWindowOutlineOnTheBody(GameSession& s) {
    cocos2d::Node* window = s.find("outline_spaceship_window_outline");
    ASSERT_NE(window, nullptr);
    ScreenPixels screen;
    ASSERT_TRUE(screen.capture(s, kGroup, "space_body_placed"));
    const cocos2d::Vec2 onRim = GameSession::centreOf(window) + cocos2d::Vec2(0.45f * window->getContentSize().width, 0);
    const cocos2d::Vec2 pixel = ScreenPixels::pixelOf(onRim);
    const cocos2d::Color4B c = screen.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    EXPECT_LT(c.r + c.g + c.b, 450) << "the placed body hides the window's outline";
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
        if (std::string(part) == "body") expectWindowOutlineOnTheBody(s);
    }
    EXPECT_TRUE(s.soundAskedFor("SpaceActivity/chrome/spaceship_part_touchdown.mp3"));
    EXPECT_TRUE(s.soundAskedFor("effect_puzzle_piece_drop"));
    s.skipWaiting(1.2f);
    EXPECT_EQ(s.find("part_spaceship_body"), nullptr) << "the parts make way for the whole ship";
    ASSERT_NE(s.find("launched_spaceship"), nullptr);
    EXPECT_TRUE(s.soundAskedFor("SpaceActivity/chrome/effect_rocket_launch.mp3"));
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
    s.skipWaiting(0.2f);
    EXPECT_NEAR(x(), middle + 100, 0.5f) << "one lane right";
    ASSERT_TRUE(s.tapNode("gameplay_selector_right_control"));
    s.skipWaiting(0.2f);
    EXPECT_NEAR(x(), middle + 100, 0.5f) << "no lane beyond the right one";
    const cocos2d::Vec2 shipAt = GameSession::centreOf(ship);
    ASSERT_TRUE(s.tapAt(cocos2d::Vec2(shipAt.x - 120, shipAt.y + 120)));  // a tap left of the ship
    s.skipWaiting(0.2f);
    EXPECT_NEAR(x(), middle, 0.5f) << "a tap left of the ship moves it one lane left";
    ASSERT_TRUE(s.tapNode("gameplay_selector_left_control"));
    s.skipWaiting(0.2f);
    EXPECT_NEAR(x(), middle - 100, 0.5f);
    const cocos2d::Vec2 leftAt = GameSession::centreOf(ship);
    ASSERT_TRUE(s.tapAt(cocos2d::Vec2(leftAt.x + 120, leftAt.y + 120)));
    s.skipWaiting(0.2f);
    EXPECT_NEAR(x(), middle, 0.5f) << "a tap right of the ship moves it back to the middle";
    EXPECT_TRUE(s.soundAskedFor("SpaceActivity/chrome/button_press_2.mp3"));
    EXPECT_TRUE(s.soundAskedFor("common/chrome/effects/effect_whoosh.mp3"));
}

void arriveAtMars(GameSession& s) {
    chooseSpaceCharacter(s, "character_cat");
    buildSpaceship(s, true);
    flyTo(s, "solar_planet_mars", true);
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 0u);
    steer(s);
    EXPECT_TRUE(s.screenshot(kGroup, "space_flight"));
    // The strip kept for a banner cuts none of the flight's buttons and gauges.
    cocos2d::Node* bar = s.find("topBarForAdsSafety");
    ASSERT_NE(bar, nullptr);
    for (const char* gauge : {"planet_selection_home_button", "gameplay_star_board", "gameplay_health_bar"}) {
        cocos2d::Node* node = s.find(gauge);
        ASSERT_NE(node, nullptr) << gauge;
        EXPECT_LE(screenBox(node).getMaxY(), screenBox(bar).getMinY() + 0.5f) << "the top bar cuts " << gauge;
    }
    // The flight lasts 25 s; the planet, its banner and words come, then the way back. Whatever
    // falls shows whole below the top bar, never cut by it.
    int cut = 0, shown = 0;
    auto fallingThingsClearOfTheBar = [&] {
        for (cocos2d::Node* thing : s.findAll("gameplay_obstacle")) {
            if (!isShowing(thing)) continue;
            ++shown;
            if (screenBox(thing).getMaxY() > screenBox(bar).getMinY() + 0.5f) ++cut;
        }
    };
    ASSERT_TRUE(skipInFrames(s, 0.5f, 27.0f, [&] {
        fallingThingsClearOfTheBar();
        return s.find("destination_planet") != nullptr;
    })) << "the time runs out";
    EXPECT_GT(shown, 0) << "things fall during the flight";
    EXPECT_EQ(cut, 0) << "a falling thing showed cut by the top bar in " << cut << " frames";
    EXPECT_EQ(s.find("gameplay_selector_left_control"), nullptr) << "the controls go with the time";
    EXPECT_EQ(s.find("planet_selection_home_button"), nullptr);
    EXPECT_TRUE(s.soundAskedFor("SpaceActivity/chrome/planet_approaching_2.mp3"));
    ASSERT_TRUE(skipInFrames(s, 1.0f, 8.0f, [&] { return isShowing(s.find("welcome_message")); }));
    EXPECT_TRUE(s.soundAskedFor("space_welcome_solar_planet_mars")) << "the planet's welcome is spoken";
    EXPECT_NE(s.find("welcome_banner"), nullptr);
    ASSERT_TRUE(skipInFrames(s, 1.0f, 9.0f, [&] { return isShowing(s.find("arrival_return_button")); }));
    EXPECT_TRUE(s.screenshot(kGroup, "space_arrival"));
    // The planet's white words stand on a dark panel, which reads over any planet.
    cocos2d::Node* words = s.find("welcome_message");
    ASSERT_NE(words, nullptr);
    ScreenPixels screen;
    ASSERT_TRUE(screen.capture(s, kGroup, "space_arrival_words"));
    const cocos2d::Rect box = screenBox(words);
    // Just above and below the words, where the planet stands behind them.
    for (const cocos2d::Vec2& beside : {cocos2d::Vec2(box.getMidX(), box.getMaxY() + 4), cocos2d::Vec2(box.getMidX(), box.getMinY() - 4)}) {
        const cocos2d::Vec2 pixel = ScreenPixels::pixelOf(beside);
        const cocos2d::Color4B c = screen.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        EXPECT_LT(c.r + c.g + c.b, 200) << "the welcome words have no dark ground beside them";
    }
    // The banner slides in to the window's left edge: its ribbons stand clear of that edge, whole.
    cocos2d::Node* banner = s.find("welcome_banner");
    ASSERT_NE(banner, nullptr);
    const cocos2d::Rect bannerBox = screenBox(banner);
    const float left = cocos2d::Director::getInstance()->getVisibleOrigin().x;
    int ribbonAtTheEdge = 0;
    for (float y = bannerBox.getMinY(); y <= bannerBox.getMaxY(); y += 0.5f)
        for (float x = left + 0.5f; x < left + 4.0f; x += 0.5f) {
            const cocos2d::Vec2 pixel = ScreenPixels::pixelOf(cocos2d::Vec2(x, y));
            const cocos2d::Color4B c = screen.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
            if (c.r > 120 && c.r > c.b + 80) ++ribbonAtTheEdge;  // the orange ribbon, not the night sky or a star
        }
    EXPECT_EQ(ribbonAtTheEdge, 0) << "the banner's left ribbon runs into the window's left edge";
    ASSERT_TRUE(s.tapNode("arrival_return_button"));
    ASSERT_NE(s.waitForNode("solar_planet_mars"), nullptr) << "back to the planets";
    s.step(2);
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 1u) << "one flight of this visit";
}

// Home from the planets brings a fresh intro; its exit leaves the activity, and the count with it.
void leaveByHome(GameSession& s) {
    ASSERT_TRUE(s.tapNode("space_home_button"));
    ASSERT_NE(s.waitForNode("character_boy"), nullptr) << "the intro again, with a fresh choice";
    EXPECT_GE(SpaceActivityScene::nPlanetsVisited, 1u) << "the count lasts while the scene does";
    ASSERT_TRUE(s.pressHome());
    s.skipWaiting(1.0f);
    EXPECT_EQ(dynamic_cast<SpaceActivityScene*>(s.harness().runningScene()), nullptr) << "the activity is left";
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 0u) << "nothing of the visit is kept";
}

// Flies to `planet`, leaves the flight after three seconds by the planet button and waits until
// the planets (`back`, one of them) are in sight again.
void flyAndTurnBack(GameSession& s, const char* planet, const char* back) {
    flyTo(s, planet, false);
    if (::testing::Test::HasFatalFailure()) return;
    s.skipWaiting(3.0f);
    ASSERT_TRUE(s.tapNode("planet_selection_home_button"));
    ASSERT_NE(s.waitForNode(back), nullptr);
    s.step(2);
}

// The timeout picks; the flight to Saturn is left early by its planet button, then the next flight
// to Neptune counts as the second of the visit.
void leaveTheFlightEarly(GameSession& s) {
    chooseSpaceCharacter(s, "");
    buildSpaceship(s, false);
    flyAndTurnBack(s, "solar_planet_saturn", "solar_planet_neptune");
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 1u);
    ASSERT_TRUE(s.tapNode("solar_planet_neptune"));
    ASSERT_NE(s.waitForNode("gameplay_layer_spaceship"), nullptr);
    ASSERT_TRUE(s.tapNode("planet_selection_home_button"));
    ASSERT_NE(s.waitForNode("solar_planet_neptune"), nullptr);
    s.step(2);
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 2u);
}

// On a 4:3 window the cockpit shows whole: its frame's bars stand at the window's left, right
// and top edges; every planet, pulsing at its largest too, lies whole inside the frame's opening
// and clear of the panel's buttons, where a finger reaches it.
void expectPlanetsInSightOfTheCockpit(GameSession& s) {
    auto* director = cocos2d::Director::getInstance();
    const cocos2d::Rect window(director->getVisibleOrigin(), director->getVisibleSize());
    ScreenPixels screen;
    ASSERT_TRUE(screen.capture(s, kGroup, "space_planets_4x3"));
    const cocos2d::Vec2 edges[] = {{window.getMinX() + 2, window.getMidY()},
                                   {window.getMaxX() - 2, window.getMidY()},
                                   {window.getMidX(), window.getMaxY() - 2}};
    for (const cocos2d::Vec2& edge : edges) {
        const cocos2d::Vec2 pixel = ScreenPixels::pixelOf(edge);
        const cocos2d::Color4B c = screen.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        // The bars' grey-green, shaded and glossy, not the blue night sky or a white star.
        EXPECT_TRUE(c.g > c.r + 5 && std::abs(c.b - c.g) < 20 && c.r + c.g + c.b > 150)
            << "no frame bar at " << edge.x << "," << edge.y << ": the cockpit frame runs off the window";
    }
    // The frame's bars: a fortieth of the width at each side, a twentieth of the height at the top.
    const cocos2d::Rect opening(window.getMinX() + 0.025f * window.size.width, window.getMinY(), 0.95f * window.size.width,
                                0.95f * window.size.height);
    std::vector<cocos2d::Rect> buttons;
    for (const char* button : {"space_home_button", "panel_board_handle", "panel_analog_board", "panel_side_button"}) {
        cocos2d::Node* node = s.find(button);
        ASSERT_NE(node, nullptr) << button;
        buttons.push_back(screenBox(node));
    }
    const std::vector<cocos2d::Node*> planets = nodesWithSelectorPrefix(s, "solar_planet_");
    ASSERT_EQ(planets.size(), 6u) << "six planets to choose";
    for (int look = 0; look < 12; ++look) {  // a whole pulse, a twelfth of a second apart
        for (cocos2d::Node* planet : planets) {
            const std::string id = QvApp::Common::DomUtils::getSelector(planet);
            const cocos2d::Rect box = screenBox(planet);
            EXPECT_TRUE(box.getMinX() >= opening.getMinX() && box.getMaxX() <= opening.getMaxX() &&
                        box.getMinY() >= opening.getMinY() && box.getMaxY() <= opening.getMaxY())
                << id << " at " << box.getMinX() << ".." << box.getMaxX() << ", " << box.getMinY() << ".." << box.getMaxY()
                << " runs out of the cockpit's window " << opening.getMinX() << ".." << opening.getMaxX();
            for (const cocos2d::Rect& button : buttons)
                EXPECT_FALSE(box.intersectsRect(button)) << id << " lies under a button of the panel";
        }
        s.skipWaiting(1.0f / 12);
    }
}

// A 4:3 window: the planets all in sight; the farthest, Neptune, is chosen and the flight left early.
void flyFarOnA4by3Window(GameSession& s) {
    chooseSpaceCharacter(s, "character_girl", cocos2d::Size(512, 384));
    buildSpaceship(s, false);
    expectPlanetsInSightOfTheCockpit(s);
    EXPECT_TRUE(s.screenshot(kGroup, "space_planets_4x3"));
    flyAndTurnBack(s, "solar_planet_neptune", "solar_planet_saturn");
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 1u);
}

}  // namespace

// The space rows play in a phone-sized window (a quarter of the pixels of the other rows): the
// flight draws the sky and two star fields over the whole window in every frame.
void playOnAPhone(GameSession& s, const cocos2d::Size& window) {
    s.harness().resize(static_cast<int>(window.width), static_cast<int>(window.height));
    s.step(2);
}

// The intro: the characters fade in; `pick` is tapped (empty: the 7 s timeout picks one).
void chooseSpaceCharacter(GameSession& s, const std::string& pick, const cocos2d::Size& window) {
    playOnAPhone(s, window);
    ASSERT_NE(waitUntilShown(s, "character_girl"), nullptr);
    for (const char* who : {"character_boy", "character_cat"}) ASSERT_NE(waitUntilShown(s, who), nullptr);
    if (pick.empty()) {
        // Nobody taps: one is chosen at random after 7 s.
        ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("character_cat") == nullptr; }, 7.5f));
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

std::vector<QuizPlay> spaceRows() {
    const char* key = "Playfold.SpaceActivityScene";
    QuizPlay early = activityPlay(key, kGroup, leaveTheFlightEarly, leaveByHome, 8);
    early.name = "SpaceActivityScene_flightLeftEarly";
    QuizPlay fourByThree = activityPlay(key, kGroup, flyFarOnA4by3Window, leaveByHome, 9);
    fourByThree.name = "SpaceActivityScene_4x3Window";
    return {activityPlay(key, kGroup, arriveAtMars, leaveByHome), early, fourByThree};
}

}  // namespace curiola::games
