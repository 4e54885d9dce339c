// The planet selection: the solar system seen from the cockpit. A tap on a planet (not the sun)
// starts the flight to it; the panel's home button goes back to the intro.

#include <algorithm>

#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "assembly/SpaceActivity.h"
#include "assembly/SpaceFlight.h"
#include "base/Log.h"
#include "common/controls/LayoutHelper.h"
#include "common/controls/TouchableSprite.h"
#include "common/controls/div.h"
#include "dom/DomUtils.h"
#include "resources/AudioManager.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

// The base's onEnter prints logName, so setting it in the constructor puts this stage's name on
// the trace lines.
PlanetSelectionLayer::PlanetSelectionLayer(const SpaceActivityEventData& data) : SpaceActivityBase(data) {
    logName = "SpaceActivityPlanetSelectionLayer";
}

PlanetSelectionLayer::~PlanetSelectionLayer() = default;

void PlanetSelectionLayer::onEnter() {
    SpaceActivityBase::onEnter();
    Services::AudioManager::getInstance()->playBackgroundMusic("SpaceActivity/background/background_gameplay_2.mp3", 1.0f);
    loadElements();
}

namespace {
// The planets' places are drawn for the design width. A wider window centres them; a narrower one
// (4:3) draws the solar system narrower, to the visible width, so every planet stays in the window.
float solarSystemSqueeze() {
    // The ratio is capped at 1, so a wide window never stretches the system. With a design width
    // of 1000, a visible width of 800 gives 0.8 and one of 1200 gives 1.
    return std::min(1.0f, Common::Utilities::getVisibleSize().width / Common::Utilities::getBgSize().width);
}

// Measures designX from the design's middle, squeezes that distance and lays it off from the
// window's middle. With design width 1000, visible width 800 and origin 0, x = 100 becomes 400 +
// (100 - 500) * 0.8 = 80, while x = 500 lands on 400.
float solarSystemX(float designX) {
    const float middle = Common::Utilities::getVisibleOrigin().x + Common::Utilities::getVisibleSize().width / 2;
    return middle + (designX - Common::Utilities::getBgSize().width / 2) * solarSystemSqueeze();
}
}  // namespace

// The children share one z-order, so the order of adding is the order of drawing: sky, orbits,
// planets, window frame, then the panel with its controls. A picture that cannot be loaded is left
// out and the rest is still built.
void PlanetSelectionLayer::loadElements() {
    const cocos2d::Size win = Common::Utilities::getWinSize();
    const cocos2d::Vec2 centre(win.width / 2, win.height / 2);
    if (auto* sky = cocos2d::Sprite::create("SpaceActivity/backgrounds/background_sky_blank.png")) {
        sky->setPosition(centre);
        if (auto* stars = cocos2d::Sprite::create("SpaceActivity/backgrounds/background_solar_stars.png")) {
            stars->setPosition(centre);
            sky->addChild(stars);
        }
        addChild(sky);
    }
    if (auto* orbit = cocos2d::Sprite::create("SpaceActivity/planets/solar_planets_orbit_4x3.png")) {
        // Half the design width has no distance from the middle, so the orbit picture is centred
        // whatever the squeeze is.
        orbit->setPosition(cocos2d::Vec2(solarSystemX(Common::Utilities::getBgSize().width / 2), centre.y));
        // Just the x axis is squeezed, matching populatePlanets, which passes y through unchanged.
        // Scaling y here too would draw the orbits away from their planets.
        orbit->setScaleX(solarSystemSqueeze());  // the orbits stay around the sun, the planets on them
        addChild(orbit);
    }
    populatePlanets();
    const char* frameImage = Common::Utilities::isAspect4by3() ? "SpaceActivity/panel/spaceship_panel_frame_4x3.png"
                                                               : "SpaceActivity/panel/spaceship_panel_frame.png";
    if (auto* frame = cocos2d::Sprite::create(frameImage)) {
        // A frame larger than the window is drawn to the window's size, so all its edges show.
        const cocos2d::Size visible = Common::Utilities::getVisibleSize();
        const cocos2d::Size size = frame->getContentSize();
        // An empty picture would make the divisions below divide by zero.
        if (size.width > 0 && size.height > 0) {
            // Each axis shrinks on its own and neither grows: a 1250 x 700 frame in a 1000 x 800
            // window gets 0.8 across and stays at 1 in height.
            frame->setScaleX(std::min(1.0f, visible.width / size.width));
            frame->setScaleY(std::min(1.0f, visible.height / size.height));
        }
        frame->setPosition(Common::Utilities::getVisibleOrigin() + cocos2d::Vec2(visible.width / 2, visible.height / 2));
        addChild(frame);
    }
    createSpaceshipPanel();
}

void PlanetSelectionLayer::populatePlanets() {
    for (const auto& record : loadPlanetPositions()) {
        // The tap callback outlives this loop, so it captures its own copy of the id.
        const std::string id = record->objectId;
        // The callback ignores the touch event type and passes each call on; the chosen flag in
        // OnPlanetSelection lets just the first one count.
        auto* planet = Controls::TouchableSprite::create(
            [this, id](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { OnPlanetSelection(id); }, true, Controls::SpriteTouchEffect::None);
        if (!planet) continue;
        planet->setTexture(record->imageUri);
        planet->setPosition(cocos2d::Vec2(solarSystemX(static_cast<float>(record->x)), static_cast<float>(record->y)));
        Common::DomUtils::setSelector(planet, id);
        // The sun turns 10 degrees per half second, one full turn in 18 seconds, and stops after
        // 2000 steps, or 1000 seconds. The other bodies swell to 1.1 and back once a second
        // without end; ScaleTo takes absolute scales, so the pulse does not drift.
        if (id == kSunObjectId)
            planet->runAction(cocos2d::Repeat::create(cocos2d::RotateBy::create(0.5f, 10.0f), 2000));
        else
            planet->runAction(cocos2d::RepeatForever::create(
                cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.5f, 1.1f), cocos2d::ScaleTo::create(0.5f, 1.0f), nullptr)));
        addChild(planet);
    }
}

// The controls are added to the layer and not to the panel sprite, so the grid rectangles are in
// layer coordinates. The panel must be measured first, because its size sets those rectangles;
// without the panel picture no control is made, the home button included.
void PlanetSelectionLayer::createSpaceshipPanel() {
    const cocos2d::Size win = Common::Utilities::getWinSize();
    auto* panel = cocos2d::Sprite::create("SpaceActivity/panel/spaceship_panel.png");
    if (!panel) return;
    const cocos2d::Size p = panel->getBoundingBox().size;
    panel->setPosition(cocos2d::Vec2(win.width / 2, p.height / 2));
    addChild(panel);

    using Controls::LayoutGrid;
    using Controls::LayoutHelper;
    // The strip starts 0.38 of the panel's width left of the window's middle and is 0.75 wide. For
    // a 1000 wide panel in a 1200 wide window it runs from 220 to 970. Its three places take the
    // home button, the handle and the pair of instruments.
    const auto* cells = LayoutHelper::getLocationsInGrid(cocos2d::Rect(win.width / 2 - 0.38f * p.width, 0, 0.75f * p.width, p.height),
                                                         LayoutGrid::Kind6, 1, 3);
    auto* home = Controls::div::create();
    home->setDivTouchEffect(2);
    home->onClick([this] { onHomeButtonClick(); });
    if (auto* image = cocos2d::Sprite::create("SpaceActivity/buttons/space_activity_home_button.png")) {
        home->setContentSize(image->getBoundingBox().size);
        home->addChildInCenter(image);
    }
    Common::DomUtils::setSelector(home, "space_home_button");
    placeCentred(home, cells->locations[0]);
    addChild(home);

    if (auto* handle = TapToggleSprite::create("SpaceActivity/panel/spaceship_panel_handle_up.png",
                                               "SpaceActivity/panel/spaceship_panel_handle_down.png")) {
        Common::DomUtils::setSelector(handle, "panel_board_handle");
        placeCentred(handle, cells->locations[1]);
        addChild(handle);
    }
    const cocos2d::Vec2 c2 = cells->locations[2];
    const cocos2d::Size cw = cells->cellSize;
    // Rebuilds the third cell's rectangle from its centre and size, then splits it in two, for the
    // analog board and the side button. A centre x of 845 with a width of 250 gives back 720 to
    // 970.
    const auto* sides = LayoutHelper::getLocationsInGrid(cocos2d::Rect(c2.x - cw.width / 2, c2.y - cw.height / 2, cw.width, cw.height),
                                                         LayoutGrid::Kind6, 2, 1);
    if (auto* board = TapToggleSprite::create("SpaceActivity/panel/spaceship_panel_analog_board_1.png",
                                              "SpaceActivity/panel/spaceship_panel_analog_board_2.png")) {
        Common::DomUtils::setSelector(board, "panel_analog_board");
        placeCentred(board, sides->locations[0]);
        addChild(board);
    }
    if (auto* side = ToggleSprite::create("SpaceActivity/panel/spaceship_panel_sidebutton_on.png",
                                          "SpaceActivity/panel/spaceship_panel_sidebutton_off.png", 0.5f, true)) {
        Common::DomUtils::setSelector(side, "panel_side_button");
        side->setPosition(sides->locations[1]);
        addChild(side);
    }
}

void PlanetSelectionLayer::OnPlanetSelection(const std::string& objectId) {
    if (objectId == kSunObjectId || chosen) return;  // the sun is no destination; one choice per stage
    // Set before the event is raised, so a further tap cannot raise a second stage change. The
    // home button tests the same flag: whichever is touched first wins.
    chosen = true;
    Services::AudioManager::getInstance()->playAudioFromFile("SpaceActivity/chrome/selection_1.mp3");
    Services::AudioManager::getInstance()->stopAllBackgroundAudio();
    // objectId refers to the string held in the tapped planet's callback. It is copied into the
    // parameters before the dispatch takes the planets away, and nothing here may touch the layer
    // afterwards.
    raiseSpaceStage(kFlightStage, "User selected planet. Start main gameplay", {{"DestinationPlanet", objectId}});
}

void PlanetSelectionLayer::onHomeButtonClick() {
    if (chosen) return;
    chosen = true;
    // Sound effects are stopped as well here, whereas OnPlanetSelection stops just the background
    // audio after starting its selection sound.
    Services::AudioManager::getInstance()->stopAllBackgroundAudio();
    Services::AudioManager::getInstance()->stopAllSoundEffects();
    raiseSpaceStage(kIntroStage, "Coming from Planet selection layer. User clicked on Home button.");
}

}  // namespace Playfold
}  // namespace QvApp
