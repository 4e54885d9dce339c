// The space activity below its touches: the manager's table of stages, the planets counted per
// visit, the out-of-lives ending (the only one of a flight), the toggle sprites and gauges, and the
// readers of its three data files on damaged data.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "../../../../common/CommonTestSupport.h"
#include "BareDirector.h"
#include "Playfold/SpaceActivityScene.h"
#include "assembly/SpaceActivity.h"
#include "assembly/SpaceFlight.h"
#include "assembly/SpaceSchemas.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "common/controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "services/PlatformInteropBase.h"
#include "utils/Utilities.h"

namespace {

using namespace QvApp::Playfold;
using QvApp::Common::DomUtils;

// Runs the real space scene with a fixed time step, so that long waits pass quickly and give the
// same result each time. A load event makes the manager replace its single child, the stage; the
// tests raise such events themselves or let the stages do it, then look at the running scene by
// selector, at the sounds asked for and at the payloads raised. Tests that need the scene call
// open() first. Ships, gauges and toggle sprites are also put straight into the running scene,
// without a flight around them, and the data readers get small files written to `folder`.
class SpaceActivity : public ::testing::Test {
protected:
    void SetUp() override {
        curiola::test::startBareDirector(cocos2d::Size(568, 320));
        auto* files = cocos2d::FileUtils::getInstance();
        const char* binary = std::getenv("CURIOLA_BINARY_DIR");
        files->setSearchPaths({std::string(binary ? binary : ".") + "/Resources/"});
        QvApp::Common::ResourceLoader::applyScreenResource(QvApp::Common::PlatformInteropBase::MediumScreen);
        // A fixed seed makes the random choices repeat from run to run; the intro test sets its
        // own seeds.
        QvApp::Common::Utilities::setRandomSeed(5);
        // The hook keeps a pointer to this fixture, so TearDown has to take it off before the
        // fixture is destroyed.
        QvApp::Services::AudioManager::setSoundRequestHook([this](const std::string& s, bool) { sounds.push_back(s); });
    }
    void TearDown() override {
        QvApp::Services::AudioManager::setSoundRequestHook(nullptr);
        // The director is shared between tests and would otherwise keep the last step that
        // frames() set, such as 0.1 s.
        cocos2d::Director::getInstance()->setFixedDeltaTime(1.0f / 60);
    }

    // Shows the space scene and lets one frame pass (the intro is its first stage).
    SpaceActivityScene* open() {
        auto* scene = SpaceActivityScene::create();
        cocos2d::Director::getInstance()->replaceScene(scene);
        // replaceScene() only notes the new scene, and the director switches during the next
        // frame. The second frame is the first one that updates the new scene.
        frames(2);
        return scene;
    }
    static void frames(int n, float dt = 1.0f / 60) {
        auto* director = cocos2d::Director::getInstance();
        director->setFixedDeltaTime(dt);
        for (int i = 0; i < n; ++i) director->mainLoop();
    }
    // Adding 0.5 rounds to the nearest whole frame, so that a quotient just under a whole number
    // does not lose one: 3.2 s in steps of 0.05 is 64 frames. Short waits are rounded too: 0.04 s
    // at 60 Hz is 2.4, so 2 frames.
    static void seconds(float s, float dt = 1.0f / 60) { frames(static_cast<int>(s / dt + 0.5f), dt); }
    static cocos2d::Node* running() { return cocos2d::Director::getInstance()->getRunningScene(); }
    static cocos2d::Node* manager() {
        for (cocos2d::Node* child : running()->getChildren())
            if (dynamic_cast<SpaceActivityManager*>(child)) return child;
        return nullptr;
    }
    // The manager's one stage, or null.
    static cocos2d::Node* stage() {
        cocos2d::Node* m = manager();
        if (!m) return nullptr;
        // More than one child is reported as a failure, and the caller then gets null, the same as
        // for no stage at all.
        EXPECT_LE(m->getChildrenCount(), 1u) << "one stage at a time";
        return m->getChildrenCount() == 1 ? m->getChildren().front() : nullptr;
    }
    static cocos2d::Node* find(const std::string& selector) { return DomUtils::querySelector(running(), selector); }
    // Looks through everything heard since the test began or last cleared `sounds`, so a test that
    // cares when a sound came clears the list first.
    bool heard(const std::string& sound) const { return std::find(sounds.begin(), sounds.end(), sound) != sounds.end(); }
    // Calls the touch handlers directly at the node's centre in world space, without going through
    // the event dispatcher. The node must not be null, and one that is neither a touchable sprite
    // nor a div is left alone without a failure. A failed ASSERT leaves only this helper, and the
    // test goes on.
    static void tap(cocos2d::Node* node) {
        const cocos2d::Vec2 at = node->convertToWorldSpace(cocos2d::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
        if (auto* sprite = dynamic_cast<QvApp::Controls::TouchableSprite*>(node)) {
            ASSERT_TRUE(sprite->handleTouchBegan(at));
            sprite->handleTouchEnded(at);
        } else if (auto* div = dynamic_cast<QvApp::Controls::div*>(node)) {
            ASSERT_TRUE(div->handleTouchBegan(at));
            div->handleTouchEnded(at);
        }
    }

    std::vector<std::string> sounds;
    curiola::test::TempFolder folder;
};

TEST_F(SpaceActivity, EachLoadEventGivesItsStage) {
    struct Case {
        const char* what;
        int layerType;
        std::map<std::string, std::string> params;
        const std::type_info* stage;  // null: no stage
    };
    const Case cases[] = {
        {"the intro", 203, {}, &typeid(GameIntroLayer)},
        {"the assembly", 204, {{"ActiveCharacterType", "cat"}}, &typeid(SpaceshipAssemblyLayer)},
        {"the planets", 205, {}, &typeid(PlanetSelectionLayer)},
        {"the flight", 206, {{"DestinationPlanet", "solar_planet_mars"}}, &typeid(GameplayLayer)},
        {"a type after the flight", 207, {}, nullptr},
        {"a type before the intro", 202, {}, nullptr},
        {"the first payload's type", 0, {}, nullptr},
    };
    open();
    ASSERT_NE(stage(), nullptr);
    EXPECT_EQ(typeid(*stage()), typeid(GameIntroLayer)) << "entering shows the intro at once";
    for (const Case& c : cases) {
        // Starting from the assembly makes sure there is a stage to lose. Without it, a row that
        // expects no stage could pass merely because the row before had left none.
        raiseSpaceStage(204, "");  // from another stage each time
        raiseSpaceStage(c.layerType, "", c.params);
        // Read with no frame in between, so the manager must have switched stages before the raise
        // returned.
        cocos2d::Node* now = stage();
        if (!c.stage) {
            EXPECT_EQ(now, nullptr) << c.what << ": the stage goes and none comes";
            continue;
        }
        ASSERT_NE(now, nullptr) << c.what;
        EXPECT_EQ(typeid(*now), *c.stage) << c.what;
        EXPECT_TRUE(now->isRunning()) << c.what << " is entered inside the raise";
        frames(1);
    }
    // The manager only hears the other three events.
    raiseSpaceStage(205, "");
    // Keeping the pointer, and not just the type, means that a planets stage built anew would be
    // noticed too.
    cocos2d::Node* planets = stage();
    for (const char* name : {"SpaceActivityEvent_RaiseLevelCompleteEvent", "SpaceActivityEvent_RaiseGameQuitEvent",
                             "SpaceActivityEvent_RaiseGameCrashEvent"}) {
        cocos2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
        EXPECT_EQ(stage(), planets) << name;
    }
}

TEST_F(SpaceActivity, AFlightWithoutADestinationGoesBackToThePlanets) {
    open();
    raiseSpaceStage(206, "", {});
    frames(2);
    ASSERT_NE(stage(), nullptr);
    EXPECT_EQ(typeid(*stage()), typeid(PlanetSelectionLayer));
    EXPECT_EQ(find("gameplay_layer_spaceship"), nullptr);
}

TEST_F(SpaceActivity, PlanetsAreCountedPerVisitAndForgottenWithTheScene) {
    open();
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 0u);
    for (unsigned int flight = 1; flight <= 3; ++flight) {
        // No flight is flown to its end here: entering the flight and going back to the planets is
        // enough to raise the count by one.
        raiseSpaceStage(206, "", {{"DestinationPlanet", "solar_planet_venus"}});
        frames(2);
        raiseSpaceStage(205, "");
        frames(2);
        EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, flight) << "the count stays over the return to the planets";
    }
    // The count is a static member, so it outlives any scene object unless it is reset. The empty
    // scene takes the place of the space scene, and the frames after it let the old one leave.
    cocos2d::Director::getInstance()->replaceScene(cocos2d::Scene::create());
    frames(3);
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 0u) << "leaving the scene forgets the visit";
    open();
    EXPECT_EQ(SpaceActivityScene::nPlanetsVisited, 0u);
}

// Puts every falling meteoroid and UFO on the ship, as if the child flew into each one. At 60 Hz
// the objects fall 120 points a second, and the arrows are locked for 2 s after each crash while
// the hit object waits those 2 s: flying into them, a child meets about six in the 25 s, so the
// fixture brings them.
void dropObstaclesOnTheShip() {
    cocos2d::Node* ship = DomUtils::querySelector(cocos2d::Director::getInstance()->getRunningScene(), "gameplay_layer_spaceship");
    if (!ship) return;
    // The obstacles are children of the ship's own parent, so its position can be copied without
    // conversion. Inactive objects and collectable ones stay where they are, since only the others
    // cost a life.
    for (cocos2d::Node* child : ship->getParent()->getChildren()) {
        auto* o = dynamic_cast<ObstacleObject*>(child);
        if (o && o->isActive() && !o->isCollectable()) o->setPosition(ship->getPosition());
    }
}

TEST_F(SpaceActivity, AnEmptyHealthBarEndsTheFlightOnceAndTheTimeChangesNothing) {
    open();
    raiseSpaceStage(206, "", {{"DestinationPlanet", "solar_planet_mars"}});
    // Stops as soon as the last piece of the bar is gone, and after 25 s of frames, 1500 in all,
    // at the latest. The obstacles are moved before each frame so that the frame finds them on the
    // ship.
    for (int i = 0; i < 25 * 60 && find("healthbar_piece_1"); ++i) {
        dropObstaclesOnTheShip();
        frames(1);
    }
    EXPECT_NE(find("gameplay_selector_left_control"), nullptr) << "the controls stay until the end is shown";
    for (int i = 0; i < 60; ++i) {  // more crashes while the bar is empty: one ending all the same
        dropObstaclesOnTheShip();
        frames(1);
    }
    ASSERT_EQ(find("healthbar_piece_1"), nullptr) << "ten crashes empty the bar";
    EXPECT_TRUE(heard("SpaceActivity/chrome/explosion_3.mp3"));
    // Sends the end of the flight time by hand, while the ending for lost lives is already under
    // way, to see which of the two wins.
    cocos2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("GameplayTimeOverKey");
    seconds(3.2f, 0.05f);
    EXPECT_EQ(find("destination_planet"), nullptr) << "the time over changes nothing once the lives are out";
    ASSERT_NE(find("gameover_flyout"), nullptr);
    EXPECT_EQ(DomUtils::querySelectorAll(running(), "gameover_flyout").size(), 1u) << "one ending";
    for (const char* gone : {"gameplay_selector_left_control", "gameplay_selector_right_control", "planet_selection_home_button"})
        EXPECT_EQ(find(gone), nullptr) << gone;
    // Waits longer than the 25 s allowed for the flight above, so a timer still running would also
    // have gone off by now and shown a second ending or the planet.
    seconds(30.0f, 0.1f);
    EXPECT_EQ(DomUtils::querySelectorAll(running(), "gameover_flyout").size(), 1u);
    EXPECT_EQ(find("destination_planet"), nullptr);
    tap(find("gameover_return_button"));
    // The button switches the stage during the tap itself, as no frame passes before this check.
    ASSERT_NE(stage(), nullptr);
    EXPECT_EQ(typeid(*stage()), typeid(PlanetSelectionLayer));
}

// Listens to the load events while it lives: the payloads raised, copied.
struct RaisedStages {
    RaisedStages() {
        listener = cocos2d::EventListenerCustom::create(kSpaceLoadEvent, [this](cocos2d::EventCustom* e) {
            // Copies the payload itself, not the pointer, so that a test can read it after the
            // dispatch whatever becomes of the sender's object.
            payloads.push_back(*static_cast<const SpaceActivityEventData*>(e->getUserData()));
        });
        // A negative fixed priority is served before the listeners tied to scene nodes, so the
        // payload is noted before those react to it. Such a listener belongs to no node and stays
        // until it is removed by hand.
        cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    }
    // The callback holds `this`, so leaving the listener registered would let a later event write
    // into a destroyed object.
    ~RaisedStages() { cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(listener); }
    cocos2d::EventListenerCustom* listener;
    std::vector<SpaceActivityEventData> payloads;
};

TEST_F(SpaceActivity, TheIntroChoosesOneOfTheThreeCharactersOnce) {
    std::set<std::string> chosen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // The seed is set before the scene opens, so the character drawn at the timeout depends on
        // it.
        QvApp::Common::Utilities::setRandomSeed(seed);
        // A new recorder for each seed, made before the intro starts, counts the events of that
        // one intro only.
        RaisedStages raised;
        open();
        // The 7 s up to the timeout, 2.9 s for the suit and 0.2 s to spare make 10.1 s, or 202
        // frames of 0.05 s.
        seconds(7.0f + 2.9f + 0.2f, 0.05f);  // nobody taps: the timeout picks, the suit goes on
        ASSERT_EQ(raised.payloads.size(), 1u) << "seed " << seed;
        const SpaceActivityEventData& data = raised.payloads.front();
        EXPECT_EQ(data.layerType, 204);
        // Looks before it reads, so a payload without the character fails the next check with its
        // seed and does not throw.
        const std::string type = data.params.count("ActiveCharacterType") ? data.params.at("ActiveCharacterType") : "";
        EXPECT_TRUE(type == "boy" || type == "cat" || type == "girl") << "seed " << seed << ": \"" << type << "\"";
        chosen.insert(type);
    }
    EXPECT_EQ(chosen.size(), 3u) << "every character comes up";

    // A tap before the timeout: the only choice.
    RaisedStages raised;
    open();
    // Well before the timeout at 7 s. The 10 s after the tap then carry the intro past both that
    // timeout and the suit, so a second choice would show up as a second payload.
    seconds(3.0f, 0.05f);
    tap(find("character_girl"));
    EXPECT_EQ(find("character_boy"), nullptr) << "no character is left to tap";
    seconds(10.0f, 0.05f);
    ASSERT_EQ(raised.payloads.size(), 1u) << "the timeout never chooses again";
    EXPECT_EQ(raised.payloads.front().params.at("ActiveCharacterType"), "girl");
}

TEST_F(SpaceActivity, TheShipMovesOneLaneAtATime) {
    struct Case {
        const char* what;
        std::vector<int> presses;  // -1 left, +1 right, 0.04 s apart
        int lane;                  // where the ship ends, 0 left to 2 right
    };
    // A press towards a side the ship is already on does nothing: the three rights lead from lane
    // 0 to 1, to 2, and stay at 2. A 0 presses nothing and only waits, so in the third row the
    // ship has five slots of two frames before the two quick rights.
    const Case cases[] = {
        {"two lefts from the middle", {-1, -1}, 0},
        {"three rights from the left", {-1, 1, 1, 1}, 2},
        {"two quick rights from the left", {-1, 0, 0, 0, 0, 1, 1}, 2},
        {"right then left", {1, -1}, 1},
    };
    open();
    const float middle = QvApp::Common::Utilities::getVisibleSize().width / 2;
    for (const Case& c : cases) {
        Spaceship* ship = Spaceship::create();
        ship->setPosition(middle, 60);
        running()->addChild(ship);
        for (int press : c.presses) {
            if (press < 0) ship->moveToLeft();
            if (press > 0) ship->moveToRight();
            seconds(0.04f);
        }
        // Lets the last move finish, since the positions below are compared with the exact middle
        // of a lane.
        seconds(0.5f);
        EXPECT_EQ(ship->lane(), c.lane) << c.what;
        // Lanes are 100 points apart around the middle: lane 0 is at middle - 100, lane 1 at the
        // middle and lane 2 at middle + 100.
        EXPECT_FLOAT_EQ(ship->getPositionX(), middle + 100.0f * (c.lane - 1)) << c.what;
        EXPECT_FLOAT_EQ(ship->getPositionY(), 60) << c.what;
        ship->removeFromParent();
    }
}

// The ship glides down for its first 4 s, so the line 50 above it is rarely a whole number: an
// object is heard as it crosses it, not only when it lands on it exactly.
TEST_F(SpaceActivity, TheFallingObjectsAreHeardPassingTheShip) {
    open();
    raiseSpaceStage(206, "", {{"DestinationPlanet", "solar_planet_jupiter"}});
    sounds.clear();
    // Shorter than the 4 s glide, so the sound has to come while the ship is still on its way
    // down.
    seconds(3.5f);
    EXPECT_TRUE(heard("SpaceActivity/chrome/obstacle_passing_1.mp3"));
}

TEST_F(SpaceActivity, ToggleSpritesSwapTheirPictures) {
    open();
    auto* blinking = ToggleSprite::create("SpaceActivity/panel/spaceship_panel_sidebutton_on.png",
                                          "SpaceActivity/panel/spaceship_panel_sidebutton_off.png", 0.5f, true);
    running()->addChild(blinking);
    // The first quarter second moves the checks to the middle of each half-second picture: they
    // fall at 0.25, 0.75, 1.25 and 1.75 s, while the swaps are due at 0.5, 1 and 1.5 s. A frame
    // more or less cannot change the result.
    const std::pair<float, bool> expected[] = {{0.25f, true}, {0.5f, false}, {0.5f, true}, {0.5f, false}};
    for (const auto& [after, primary] : expected) {
        seconds(after);
        EXPECT_EQ(blinking->isShowingPrimary(), primary);
    }
    auto* handle = TapToggleSprite::create("SpaceActivity/panel/spaceship_panel_handle_up.png",
                                           "SpaceActivity/panel/spaceship_panel_handle_down.png");
    handle->setPosition(300, 200);
    running()->addChild(handle);
    EXPECT_GT(handle->getContentSize().width, 0) << "as big as its picture";
    for (bool primary : {false, true, false}) {
        // Emptied before each tap, or the click of the first one would satisfy the check for all
        // three.
        sounds.clear();
        tap(handle);
        EXPECT_EQ(handle->isShowingPrimary(), primary);
        EXPECT_TRUE(heard("SpaceActivity/chrome/spaceship_handle_1.mp3")) << "every tap clicks";
    }
}

TEST_F(SpaceActivity, TheDistanceMeterClimbsForItsDuration) {
    struct Case {
        int seconds;
        float runFor;
        bool atTheEnd;
    };
    // Zero and negative durations must put the indicator at the top at once, and the last row runs
    // 30 s on a 1 s meter to show that it stops there.
    const Case cases[] = {{25, 12.5f, false}, {25, 26.0f, true}, {5, 6.0f, true}, {0, 0.0f, true}, {-3, 0.0f, true}, {1, 30.0f, true}};
    open();
    for (const Case& c : cases) {
        DistanceMeter* meter = DistanceMeter::create(c.seconds);
        ASSERT_NE(meter, nullptr) << c.seconds;
        running()->addChild(meter);
        // The rows with a running time of 0 get no frames from the call below, so this is the only
        // one in which their indicator can move.
        frames(1);
        seconds(c.runFor, 0.05f);
        const float y = meter->getIndicator()->getPositionY();
        const float top = meter->getFinalPosition().y;
        EXPECT_LE(y, top) << c.seconds << " s: never past the top";
        // The end only has to lie within 25 points of the top, and half way at least 40 below it,
        // so the test does not depend on the exact frame.
        if (c.atTheEnd)
            EXPECT_GT(y, top - 25) << c.seconds << " s: the way is flown";
        else
            EXPECT_LT(y, top - 40) << c.seconds << " s: half way";
        meter->removeFromParent();
    }
}

TEST_F(SpaceActivity, EachStarBoardCountsAndRemovesOnlyItsOwnListener) {
    open();
    StarBoard* first = StarBoard::create();
    StarBoard* second = StarBoard::create();
    running()->addChild(first);
    running()->addChild(second);
    auto* events = cocos2d::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent(kStarSelectionEvent);
    EXPECT_EQ(first->getStarCount(), 1);
    EXPECT_EQ(second->getStarCount(), 1);
    // Both boards listen to the same event name. If this one cleaned up by name, the second would
    // lose its listener as well and stay at 1.
    first->removeFromParent();
    frames(1);
    events->dispatchCustomEvent(kStarSelectionEvent);
    EXPECT_EQ(second->getStarCount(), 2) << "the other board still counts";

    HealthBar* bar = HealthBar::create();
    ASSERT_NE(bar, nullptr);
    running()->addChild(bar);
    // One crash more than there are lives: the eleventh must leave the count at 0 and not take it
    // below.
    for (int crash = 1; crash <= 11; ++crash) {
        bar->recordCrash();
        EXPECT_EQ(bar->getLivesRemaining(), std::max(0, 10 - crash));
        // Pieces go from the highest number down: the first crash removes piece 10 and the tenth
        // piece 1. The eleventh asks for piece 0, which is not there either.
        EXPECT_EQ(DomUtils::querySelector(bar, QvApp::Common::Utilities::format("healthbar_piece_{0}", 11 - crash)), nullptr);
    }
}

TEST_F(SpaceActivity, DamagedDataIsRefusedWithoutACrash) {
    // The stream is a temporary that closes within its own statement, so the file is complete when
    // its path is returned.
    const auto write = [&](const std::string& name, const std::string& text) {
        const std::string path = folder.path() + "/" + name;
        std::ofstream(path) << text;
        return path;
    };
    const auto entry = [](const char* id, const char* selector, bool outline) {
        return std::string("{\"objectId\":\"") + id + "\",\"imageUri\":\"x.png\",\"selector\":\"" + selector +
               "\",\"isRefSprite\":" + (outline ? "true" : "false") + "}";
    };
    const auto list = [&](std::vector<std::string> items) {
        std::string text = "{\"objectList\":[";
        for (size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i];
        return text + "]}";
    };
    std::vector<std::string> ship;
    // The comma puts two records in for each selector, the part and then its outline, so `a` has
    // places 0 and 1 and `d` has 6 and 7.
    for (const char* s : {"a", "b", "c", "d"}) ship.push_back(entry(s, s, false)), ship.push_back(entry(s, s, true));
    std::vector<std::string> noOutlineForD = ship;
    // Place 7 is the outline of `d`. Pointing it at `a` keeps the count at four outlines for four
    // parts but leaves `d` without a match, so counting alone would not catch it.
    noOutlineForD[7] = entry("d", "a", true);
    std::vector<std::string> fiveOutlines = ship;
    fiveOutlines.push_back(entry("e", "a", true));
    // A list is taken whole or not at all: a refused one gives 0 records, never the part of it
    // that could be read. Taking two records off the end leaves three parts with three outlines,
    // which match but are too few.
    const struct {
        const char* what;
        std::string text;
        size_t records;
    } parts[] = {
        {"four parts on four outlines", list(ship), 8},
        {"three parts", list(std::vector<std::string>(ship.begin(), ship.end() - 2)), 0},
        {"five outlines", list(fiveOutlines), 0},
        {"a part without an outline of its selector", list(noOutlineForD), 0},
        {"no list", "{\"objects\":[]}", 0},
        {"not JSON", "{\"objectList\":[", 0},
        {"empty file", "", 0},
    };
    for (const auto& c : parts) EXPECT_EQ(loadSpaceshipParts(write("parts.json", c.text)).size(), c.records) << c.what;
    EXPECT_TRUE(loadSpaceshipParts(folder.path() + "/missing.json").empty());

    // The first planet has no coordinates, and the second has one as a string and one as a number.
    const std::string planets = write("planets.json", "{\"objectList\":[{\"objectId\":\"p\",\"imageUri\":\"p.png\"},{\"x\":\"7\",\"y\":3}]}");
    const PlanetPositions read = loadPlanetPositions(planets);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->x, 0) << "missing x and y read as 0";
    EXPECT_EQ(read[0]->y, 0);
    EXPECT_EQ(read[1]->x, 7);

    const std::string welcome = write("welcome.json", "{\"data\":[{\"planetId\":\"mars\",\"message\":\"Hi\",\"audioId\":\"a\"}]}");
    // An empty planet id finds nothing, just like an unknown one, and a missing or broken file
    // gives null in the same way, so callers have a single case to handle.
    const struct {
        const char* planet;
        std::string path;
        bool found;
    } messages[] = {{"mars", welcome, true}, {"venus", welcome, false}, {"", welcome, false},
                    {"mars", folder.path() + "/none.json", false}, {"mars", write("bad.json", "[1,2"), false}};
    for (const auto& c : messages) EXPECT_EQ(findWelcomeMessage(c.planet, c.path) != nullptr, c.found) << c.planet << " " << c.path;
}

}  // namespace
