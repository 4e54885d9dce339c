// The flight to the chosen planet: three lanes of falling meteoroids, UFOs and stars, the ship
// steered by the arrow buttons or by a tap beside it, 25 seconds to the planet. Ten crashes end the
// flight early; either way the child goes back to the planets.

#include <algorithm>
#include <array>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "Playfold/SpaceActivityScene.h"
#include "assembly/SpaceActivity.h"
#include "assembly/SpaceFlight.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "common/ads/QvAd.h"
#include "common/controls/QvLabel.h"
#include "common/controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "services/Instrumentation.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

namespace {

// Runs one flight from the chosen planet's name to the return to the planets stage. GameplayLayer
// reads the name from its event data, builds a GameplayManager and turns taps into lane moves. The
// manager builds the scene in init, then works from ticks: objects and stars move every frame,
// collisions are tested five times a second and the clock counts whole seconds. An empty health
// bar or a clock at zero leads, through a custom event, to one of two endings, and takeEnding lets
// the first claim win. Crash sequences may still be running when an ending starts, so they check
// its state before giving anything back.
const char* const kTimeOverEvent = "GameplayTimeOverKey";
const char* const kOutOfLivesEvent = "UserOutOfLivesEventKey";
const char* const kObstaclesTick = "ObstaclesUpdateTickKey";
const char* const kCollisionTick = "CollisionDetectionTickKey";
const char* const kTimerTick = "GameplayTimerTickKey";
const char* const kStarsTick = "StarsNodeUpdateTickKey";
const char* const kMeteoroid = "SpaceActivity/obstacles/meteoroid/soloar_meteoroid_0.png";
const char* const kUfo = "SpaceActivity/obstacles/extraterrestrial_object_ufo.png";
const char* const kStar = "SpaceActivity/obstacles/solar_star.png";
const char* const kReturnButtonImage = "SpaceActivity/buttons/planet_selection_home_button.png";
constexpr int kMeteoroidAnimationTag = 4096;
// At 60 frames a second this is 120 points a second; the movement counts frames, not elapsed time.
constexpr float kObstacleStep = 2.0f;   // points per frame
constexpr float kStarFieldStep = 1.5f;  // points per frame
constexpr float kPassingLine = 50.0f;   // above the ship: an obstacle crossing it is heard passing

// Which nebula the next flight shows: galaxy, cloud, galaxy ... for the process.
int nebulaCounter = 0;

Services::AudioManager* audio() { return Services::AudioManager::getInstance(); }

// A div the size of the picture, with the picture in its centre.
Controls::div* pictureButton(const std::string& image, const std::function<void()>& onClick) {
    auto* button = Controls::div::create();
    // If the picture can't be loaded the button has no child, so code that reaches for the picture
    // has to check for that first.
    if (auto* sprite = cocos2d::Sprite::create(image)) {
        button->setContentSize(sprite->getBoundingBox().size);
        button->addChildInCenter(sprite);
    }
    button->onClick(onClick);
    return button;
}

}  // namespace

// ---------------------------------------------------------------- GameplayLayer

GameplayLayer::GameplayLayer(const SpaceActivityEventData& data) : SpaceActivityBase(data) { logName = "GamePlayLayer"; }

GameplayLayer::~GameplayLayer() {
    if (bannerAd) {
        bannerAd->hide();
        removeChild(bannerAd, true);
        bannerAd = nullptr;
    }
}

void GameplayLayer::onEnter() {
    SpaceActivityBase::onEnter();
    // A layer can enter the stage more than once; the manager, the banner and the touch listener
    // are set up on the first successful entry and kept.
    if (gameplayManager) return;
    const auto planet = eventData->params.find("DestinationPlanet");
    if (planet == eventData->params.end() || planet->second.empty()) {
        cocos2d::log("GamePlayLayer::onEnter: no destination planet, back to the planets");
        // The change of stage is left to an action, which runs on a later update, so the layer
        // isn't replaced while it is still inside its own onEnter.
        runAction(cocos2d::CallFunc::create([] { raiseSpaceStage(kPlanetStage, "No destination planet."); }));
        return;
    }
    gameplayManager = GameplayManager::create();
    if (!gameplayManager) return;
    gameplayManager->setDestinationPlanet(planet->second);
    // The manager's origin is the corner of the visible area, so its children can be laid out from
    // 0 to visibleSize. This is also why taps have to be converted to its space before they are
    // compared with the ship.
    gameplayManager->setPosition(Common::Utilities::getVisibleOrigin());
    gameplayManager->setGlobalZOrder(50010);
    gameplayManager->setControlsEnabled(true);
    addChild(gameplayManager);

    if (Services::AppManager::get()->isUserFirstAdReady() && !bannerAd) {
        bannerAd = Common::QvAd::create("QVAdId_SpaceActivityGamePlayLayer_Top");
        if (bannerAd) addChild(bannerAd);
    }
    if (bannerAd) bannerAd->show();

    touchListener = cocos2d::EventListenerTouchAllAtOnce::create();
    touchListener->onTouchesEnded = [this](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) { onTouchesEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void GameplayLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
    // Until a manager exists there is nothing to steer. Of several fingers only the first counts.
    if (touches.empty() || !gameplayManager) return;
    // Both in the manager's space: the tap's scene point and the ship's position.
    const float touchX = gameplayManager->convertToNodeSpace(touches.front()->getLocation()).x;
    const float shipX = gameplayManager->getSpaceshipPosition().x;
    // A tap chooses a direction, not a lane: with the ship at x 60, a tap at 300 moves it one lane
    // to 160. A tap exactly on the ship's x does nothing.
    if (shipX > touchX)
        gameplayManager->onLeftButtonTouch();
    else if (touchX > shipX)
        gameplayManager->onRightButtonTouch();
}

// ---------------------------------------------------------------- GameplayManager: set-up

GameplayManager* GameplayManager::create() {
    auto* manager = new (std::nothrow) GameplayManager();
    if (!manager) {
        cocos2d::log("GameplayManager::create::end::2");
        return nullptr;
    }
    if (!manager->init()) {
        delete manager;
        cocos2d::log("GameplayManager::create::end::2");
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

GameplayManager::~GameplayManager() {
    // The count rises with each manager destroyed, however its flight ended. visited holds the
    // value before the increase, so 0 logs type 3542, 4 logs 3546, and from 5 on nothing is
    // logged.
    const unsigned int visited = SpaceActivityScene::nPlanetsVisited++;
    if (visited <= 4)
        Common::Instrumentation::getInstance()->logEventWithName(100, Common::InstEvent::GetStringFromInstType(3542 + static_cast<int>(visited)));
    // The callbacks hold a plain pointer to this manager, and the dispatcher outlives it, so they
    // have to be taken out here.
    for (auto* listener : eventListeners) cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

bool GameplayManager::init() {
    cocos2d::Node::init();
    // This comes before the scene is built, because the nebula's travel time and the distance
    // meter's step are both worked out from secondsLeft.
    secondsLeft = kFlightSeconds;
    winSize = Common::Utilities::getWinSize();
    visibleSize = Common::Utilities::getVisibleSize();
    for (int lane = -1; lane <= 1; ++lane) obstacleLanePositions.emplace_back(visibleSize.width / 2 + 100.0f * lane, winSize.height);
    // The right arrow is placed from this width, so the size has to be set before createControls.
    setContentSize(visibleSize);

    // An interval of 0 means every frame. The ticks stay paused until the manager enters the
    // stage, so they find the ship and the objects already built.
    schedule([this](float dt) { updateObstacles(dt); }, 0.0f, kObstaclesTick);
    schedule([this](float dt) { detectCollisions(dt); }, 0.2f, kCollisionTick);
    schedule([this](float dt) { gameplayTimerUpdate(dt); }, 1.0f, kTimerTick);

    cocos2d::Node* bar = Common::Utilities::getTopBarForAdsSafety("14002a");
    // The gauges and the return button are placed below this strip, so its height has to be known
    // before they are created. Without a bar they move up to the top.
    topBarHeight = bar ? bar->getContentSize().height : 0.0f;
    createBackgroundNodes();
    createPlanetNode();
    createControls();
    createSpaceship();
    createNewObstacle();
    createGauges();
    createPlanetSelectionNavButton();
    if (bar) addChild(bar, 10000);
    return true;
}

void GameplayManager::onEnter() {
    cocos2d::Node::onEnter();
    audio()->playBackgroundMusic("SpaceActivity/background/background_gameplay_3.mp3", 1.0f);
    registerEventListeners();
}

void GameplayManager::registerEventListeners() {
    // onEnter may run again; a second set of listeners would handle each event twice.
    if (!eventListeners.empty()) return;
    eventListeners.push_back(cocos2d::EventListenerCustom::create(kOutOfLivesEvent, [this](cocos2d::EventCustom*) { onUserOutOfLives(); }));
    eventListeners.push_back(cocos2d::EventListenerCustom::create(kTimeOverEvent, [this](cocos2d::EventCustom*) { onGameplayTimeOver(); }));
    for (auto* listener : eventListeners)
        cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void GameplayManager::createBackgroundNodes() {
    const cocos2d::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
    if (auto* sky = cocos2d::Sprite::create("SpaceActivity/backgrounds/background_sky_blank.png")) {
        sky->setPosition(centre);
        addChild(sky);
    }
    nebulaCounter = (nebulaCounter + 1) % 2;
    static const std::array<const char*, 2> nebulae = {"SpaceActivity/space_artifacts/atrifact_nebula_cloud.png",
                                                       "SpaceActivity/space_artifacts/atrifact_nebula_galaxy.png"};
    if (auto* nebula = cocos2d::Sprite::create(nebulae[static_cast<size_t>(nebulaCounter)])) {
        const int h = static_cast<int>(visibleSize.height);
        // The nebula starts r above the bottom and ends at height minus r. With a height of 480
        // and r = 700 it drifts from y 700 to -220 in the 25 seconds of the flight, so a larger r
        // also makes it faster.
        const float r = static_cast<float>(Common::Utilities::getRandomNumberWithinRange(h, 2 * h));
        nebula->setOpacity(127);
        nebula->setPosition(cocos2d::Vec2(visibleSize.width / 2, r));
        nebula->runAction(cocos2d::MoveTo::create(static_cast<float>(secondsLeft), cocos2d::Vec2(visibleSize.width / 2, visibleSize.height - r)));
        addChild(nebula);
    }
    createStarsLayer();
}

void GameplayManager::createStarsLayer() {
    // Two pictures, centred one screen height apart, take turns covering the sky as they scroll.
    for (float y : {winSize.height / 2, 1.5f * winSize.height}) {
        auto* stars = cocos2d::Sprite::create("SpaceActivity/backgrounds/background_solar_stars.png");
        if (!stars) continue;
        stars->setPosition(cocos2d::Vec2(winSize.width / 2, y));
        starNodes.push_back(stars);
        addChild(stars);
    }
    schedule([this](float dt) { updateStarsNodes(dt); }, 0.0f, kStarsTick);
}

void GameplayManager::updateStarsNodes(float) {
    for (auto* stars : starNodes) {
        stars->setPositionY(stars->getPositionY() - kStarFieldStep);
        // With a height of 480 the pictures start at 240 and 720. After 320 frames the first
        // reaches -240 and jumps to 720, just as the second arrives at 240, so they stay one
        // height apart.
        if (stars->getPositionY() <= -winSize.height / 2) stars->setPosition(cocos2d::Vec2(winSize.width / 2, 1.5f * winSize.height));
    }
}

void GameplayManager::createPlanetNode() {
    auto* earth = cocos2d::Sprite::create("SpaceActivity/planets/solar_planet_earth_big.png");
    if (!earth) return;
    const float h = earth->getContentSize().height;
    Common::DomUtils::setSelector(earth, "gameplay_layer_planet_earth");
    // With h = 300 the centre starts at -60, leaving the top 90 points in view, and sinks to -150,
    // where the upper edge is level with the bottom of the screen. Only then is the sprite
    // removed.
    earth->setPosition(cocos2d::Vec2(visibleSize.width / 2, -h / 5));
    earth->setGlobalZOrder(50001);
    earth->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(4.0f, cocos2d::Vec2(visibleSize.width / 2, -h / 2)),
                                               cocos2d::RemoveSelf::create(), nullptr));
    addChild(earth);
}

void GameplayManager::createControls() {
    const auto arrow = [this](bool right) {
        auto* button = Controls::TouchableSprite::create(
            [this, right](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { right ? onRightButtonTouch() : onLeftButtonTouch(); }, true,
            Controls::SpriteTouchEffect::None);
        button->setTexture("SpaceActivity/buttons/spaceship_control_button_left.png");
        // Both arrows use the left-pointing picture; the right one is mirrored.
        button->setFlippedX(right);
        auto* box = Controls::div::create(button->getBoundingBox().size);
        box->addChildInCenter(button);
        box->setGlobalZOrder(50010);
        // A global order isn't passed on to children, so the button needs its own as well as the
        // box. The flight uses 50001 for the earth, 50002 for the ship, 50003 for the explosion
        // and 50010 here, and higher values are drawn later.
        button->setGlobalZOrder(50010);
        Common::DomUtils::setSelector(box, right ? "gameplay_selector_right_control" : "gameplay_selector_left_control");
        const cocos2d::Size s = button->getBoundingBox().size;
        placeCentred(box, right ? cocos2d::Vec2(getContentSize().width - s.width / 2 - 10, s.height / 2 + 10)
                                : cocos2d::Vec2(s.width / 2 + 10, s.height / 2 + 10));
        addChild(box);
    };
    arrow(false);
    arrow(true);
}

void GameplayManager::createSpaceship() {
    spaceship = Spaceship::create();
    if (!spaceship) return;
    // Without this detectCollisions returns at once and nothing could hit the ship.
    spaceship->setStateActive();
    Common::DomUtils::setSelector(spaceship, "gameplay_layer_spaceship");
    // It starts in its place near the bottom, nose up: the earth sinking away below it and the
    // stars streaming down show it flying (it never sinks tail first into its place).
    spaceship->setPosition(cocos2d::Vec2(visibleSize.width / 2, spaceship->getBoundingBox().size.height / 2 + 20));
    spaceship->setGlobalZOrder(50002);
    addChild(spaceship);
}

void GameplayManager::createNewObstacle() {
    for (const cocos2d::Vec2& lane : obstacleLanePositions) {
        auto* obstacle = ObstacleObject::create();
        if (!obstacle) continue;
        obstacle->initWithFile(kUfo);
        // The lane has to be set first, because getTopOffsetPosionForObstacle keeps the x it finds
        // and chooses only the height.
        obstacle->setPosition(lane);
        obstacle->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
        obstacle->setStateActive(true);
        obstacle->setPosition(getTopOffsetPosionForObstacle(obstacle));
        obstacle->setVisible(false);  // out of sight until it falls clear of the top band
        Common::DomUtils::setSelector(obstacle, "gameplay_obstacle");
        // Each object joins the list after its height is chosen, so the next one is stacked above
        // it. With a window height of 480 the first starts at 480 and the second at 680 or 730.
        // All begin as UFOs; later rounds draw their picture at random.
        obstacles.push_back(obstacle);
        addChild(obstacle);
    }
}

void GameplayManager::createGauges() {
    const float navOffset = Common::Utilities::getNavButtonsYOffset();
    healthBar = HealthBar::create();
    if (healthBar) {
        const cocos2d::Size b = healthBar->getContentSize();
        // On a 320 by 480 screen with a top bar of 50, no button offset and a bar of 120 by 20,
        // the centre lands at x 255, y 414.
        placeCentred(healthBar,
                     cocos2d::Vec2(visibleSize.width - b.width / 2 - 5, visibleSize.height - topBarHeight - b.height / 2 - 6 - navOffset));
        Common::DomUtils::setSelector(healthBar, "gameplay_health_bar");
        addChild(healthBar);
    }
    starBoard = StarBoard::create();
    if (starBoard && healthBar) {
        const cocos2d::Size b = healthBar->getContentSize();
        // The star board is placed from the health bar's left edge, so the bar has to be
        // positioned first.
        placeCentred(starBoard, cocos2d::Vec2(healthBar->getPositionX() - b.width / 2 - 5 - starBoard->getContentSize().width / 2,
                                              healthBar->getPositionY()));
        Common::DomUtils::setSelector(starBoard, "gameplay_star_board");
        addChild(starBoard);
    }
    distanceMeter = DistanceMeter::create(secondsLeft);
    if (distanceMeter) {
        distanceMeter->setScale(0.8f);
        placeCentred(distanceMeter, cocos2d::Vec2(distanceMeter->getContentSize().width / 2 + 20, winSize.height * 0.45f));
        addChild(distanceMeter);
    }
}

void GameplayManager::createPlanetSelectionNavButton() {
    auto* button = pictureButton(kReturnButtonImage, [] {
        audio()->stopAllSoundEffects();
        raiseSpaceStage(kPlanetStage, "");
    });
    Common::DomUtils::setSelector(button, "planet_selection_home_button");
    const cocos2d::Size s = button->getContentSize();
    placeCentred(button, cocos2d::Vec2(s.width / 2 + 10,
                                       visibleSize.height - topBarHeight - s.height / 2 - 6 - Common::Utilities::getNavButtonsYOffset()));
    addChild(button);
}

// ---------------------------------------------------------------- steering

cocos2d::Vec2 GameplayManager::getSpaceshipPosition() const { return spaceship ? spaceship->getPosition() : cocos2d::Vec2::ZERO; }

void GameplayManager::onLeftButtonTouch() {
    if (!controlsEnabled || !spaceship) return;
    // The press is heard even at an outer lane, where moveToLeft then refuses the move without its
    // whoosh.
    audio()->playAudioFromFile("SpaceActivity/chrome/button_press_2.mp3");
    spaceship->moveToLeft();
}

void GameplayManager::onRightButtonTouch() {
    if (!controlsEnabled || !spaceship) return;
    audio()->playAudioFromFile("SpaceActivity/chrome/button_press_2.mp3");
    spaceship->moveToRight();
}

// ---------------------------------------------------------------- obstacles

cocos2d::Vec2 GameplayManager::getTopOffsetPosionForObstacle(ObstacleObject* obstacle) const {
    float top = 0;
    // Measuring from the highest object keeps the newcomer at least 200 points clear of the rest,
    // so the three lanes don't fill at one height.
    for (auto* other : obstacles) top = std::max(top, other->getPositionY());
    // 200 or 250 above the highest, drawn from the app's seeded generator.
    const float offset = Common::Utilities::getRandomNumberWithinRange(0, 2) == 0 ? 200.0f : 250.0f;
    // The window height is the lowest start. With the highest object at 430 and an offset of 200
    // the result is 630; with the highest at 100 it would be 300, so 480 is used instead on a
    // window that high.
    return cocos2d::Vec2(obstacle->getPositionX(), std::max(top + offset, winSize.height));
}

std::string GameplayManager::getRandomObstacleImage() const {
    static const std::array<const char*, 3> images = {kMeteoroid, kUfo, kStar};
    // The index has to stay within 0 to 2, so this relies on the upper bound of 3 being left out
    // of the draw.
    return images[static_cast<size_t>(Common::Utilities::getRandomNumberWithinRange(0, 3))];
}

void GameplayManager::respawnObstacle(ObstacleObject* obstacle) {
    obstacle->setPosition(getTopOffsetPosionForObstacle(obstacle));
    obstacle->setVisible(false);  // out of sight until it falls clear of the top band
    const std::string image = getRandomObstacleImage();
    // The picture alone decides what the object is: a star can be collected, and the other two
    // cost health.
    obstacle->setCollectableState(image == kStar);
    obstacle->setTexture(image);
    // An object that was a meteoroid may still be running its animation, which would go on putting
    // meteoroid frames over the new picture. It has to stop before a new one starts, too.
    obstacle->stopAllActionsByTag(kMeteoroidAnimationTag);
    if (image != kMeteoroid) return;
    std::vector<std::string> frames;
    for (int i = 0; i <= 22; ++i) frames.push_back(Common::Utilities::format("SpaceActivity/obstacles/meteoroid/soloar_meteoroid_{0}.png", i));
    if (cocos2d::Animate* spin = Common::Utilities::createAnimateFromFrameList(frames, 0.05f, 1, false)) {
        auto* turns = cocos2d::Repeat::create(spin, 100);
        turns->setTag(kMeteoroidAnimationTag);
        obstacle->runAction(turns);
    }
}

void GameplayManager::updateObstacles(float) {
    const float line = spaceship ? spaceship->getPositionY() + kPassingLine : 0;
    for (auto* obstacle : obstacles) {
        if (!obstacle->isActive()) continue;
        const float before = obstacle->getPositionY();
        float y = before - kObstacleStep;
        // Comparing the heights before and after the step sounds the pass once. With the ship at y
        // 60 the line is 110: a fall from 111 to 109 plays it, and the next frame starts below the
        // line.
        if (spaceship && before > line && y <= line) audio()->playAudioFromFile("SpaceActivity/chrome/obstacle_passing_1.mp3");
        if (y < -20) {
            respawnObstacle(obstacle);
            // The new height has to be read back, because the setPosition below would otherwise
            // return the object to the bottom.
            y = obstacle->getPositionY();
        }
        obstacle->setPosition(cocos2d::Vec2(obstacle->getPositionX(), y));
        // It comes into sight whole, below the dark band along the top (drawn over everything),
        // rather than sliding out from under the band cut in half.
        obstacle->setVisible(y + obstacle->getBoundingBox().size.height / 2 <= visibleSize.height - topBarHeight);
    }
}

void GameplayManager::detectCollisions(float) {
    if (!spaceship || !spaceship->isActive()) return;
    for (auto* obstacle : obstacles) {
        // The ship and the objects are children of this manager, so their bounding boxes share one
        // space. Between two tests an object falls about 24 points at 60 frames a second.
        if (!obstacle->isActive() || !spaceship->getBoundingBox().intersectsRect(obstacle->getBoundingBox())) continue;
        if (obstacle->isCollectable()) {
            // The star board counts through this event. The star is then sent back to the top at
            // once, so the next test can't find the same one under the ship.
            getEventDispatcher()->dispatchCustomEvent(kStarSelectionEvent);
            audio()->playAudioFromId("effect_sparkle");
            respawnObstacle(obstacle);
            continue;
        }
        handleCrashAnimation(obstacle);
        if (!healthBar) continue;
        healthBar->recordCrash();
        // takeEnding has to stay last in this condition: it claims the ending when called, and run
        // earlier it would let the first crash claim it. The wait of 3 seconds outlasts the 2
        // seconds of the crash sequence, so the blinking is over before the flyout appears.
        if (healthBar->getLivesRemaining() == 0 && takeEnding()) {
            // The flight's one ending: later hits on the empty bar, and the time running out in the
            // wait, change nothing.
            runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(3.0f), cocos2d::CallFunc::create([this] { raiseUserOutOfLives(); }),
                                                nullptr));
        }
    }
}

void GameplayManager::handleCrashAnimation(ObstacleObject* obstacle) {
    obstacle->setStateActive(false);  // hit once: it stops falling and colliding now
    // The sequence runs on the manager, since the object has actions of its own. Its first steps
    // lock the controls, send the object to the top, start the blinking and show the explosion; 2
    // seconds later the blinking stops, and the controls and the object come back. The object
    // waits above the screen meanwhile, while the others keep falling and can still hit the ship.
    runAction(cocos2d::Sequence::create(
        cocos2d::CallFunc::create([this] { controlsEnabled = false; }), cocos2d::CallFunc::create([this, obstacle] { disableObstacle(obstacle); }),
        cocos2d::CallFunc::create([this] { spaceship->startBlinking(); }), cocos2d::CallFunc::create([this] { showCrashExplosion(); }),
        cocos2d::DelayTime::create(2.0f), cocos2d::CallFunc::create([this] { spaceship->stopBlinking(); }),
        cocos2d::CallFunc::create([this] {
            if (!outOfLivesShown && secondsLeft > 0) controlsEnabled = true;
        }),
        cocos2d::CallFunc::create([this, obstacle] {
            if (outOfLivesShown || secondsLeft <= 0) return;  // an ending has stopped the objects
            obstacle->setStateActive(true);
            // disableObstacle faded the object out, and respawnObstacle leaves the opacity alone,
            // so without this it would fall unseen.
            obstacle->setOpacity(255);
        }),
        nullptr));
}

void GameplayManager::disableObstacle(ObstacleObject* obstacle) {
    obstacle->runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([obstacle] { obstacle->setStateActive(false); }),
                                                  cocos2d::CallFunc::create([obstacle] { obstacle->runAction(cocos2d::FadeOut::create(0.1f)); }),
                                                  cocos2d::CallFunc::create([this, obstacle] { respawnObstacle(obstacle); }), nullptr));
}

void GameplayManager::disableAllObstacles() {
    for (auto* obstacle : obstacles) disableObstacle(obstacle);
}

void GameplayManager::showCrashExplosion() {
    auto* explosion = cocos2d::Sprite::create("SpaceActivity/spaceship/spaceship_explosion_3.png");
    if (explosion && spaceship) {
        // The burst stays where the crash happened and removes itself, with or without the
        // animation frames.
        explosion->setPosition(spaceship->getPosition());
        explosion->setGlobalZOrder(50003);
        const std::vector<std::string> frames = {"SpaceActivity/spaceship/spaceship_explosion_1.png",
                                                 "SpaceActivity/spaceship/spaceship_explosion_2.png",
                                                 "SpaceActivity/spaceship/spaceship_explosion_3.png"};
        if (cocos2d::Animate* burst = Common::Utilities::createAnimateFromFrameList(frames, explosion->getContentSize(), 0.1f, 2, true))
            explosion->runAction(cocos2d::Sequence::create(burst, cocos2d::RemoveSelf::create(), nullptr));
        else
            explosion->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.6f), cocos2d::RemoveSelf::create(), nullptr));
        addChild(explosion);
    }
    audio()->playAudioFromFile("SpaceActivity/chrome/explosion_3.mp3");
}

// ---------------------------------------------------------------- the endings

bool GameplayManager::takeEnding() {
    // Both endings come through here, and the first caller gets true. Running out of lives claims
    // it 3 seconds before its flyout, so a clock that reaches zero in between is turned away.
    if (ended) return false;
    ended = true;
    return true;
}

void GameplayManager::unscheduleTicks() {
    // The star tick is left out on purpose of this group: on arrival the sky goes on streaming
    // while the planet comes in. Each ending stops it separately.
    unschedule(kObstaclesTick);
    unschedule(kCollisionTick);
    unschedule(kTimerTick);
}

void GameplayManager::gameplayTimerUpdate(float) {
    // The test is for exactly zero, so the event goes out once, on the 25th tick, even if the
    // clock runs on below zero. The dispatch is immediate: onGameplayTimeOver has run by the time
    // this returns.
    if (--secondsLeft == 0) getEventDispatcher()->dispatchCustomEvent(kTimeOverEvent);
}

void GameplayManager::removeGameplayControls() {
    // These names have to match the ones given when the buttons were created, or a button would
    // stay on screen after the flight.
    for (const char* selector : {"planet_selection_home_button", "gameplay_selector_left_control", "gameplay_selector_right_control"})
        if (cocos2d::Node* node = Common::DomUtils::querySelector(this, selector)) node->removeFromParentAndCleanup(true);
    // The pointer is taken by reference, so the member itself becomes null; detectCollisions tests
    // healthBar before using it.
    const auto drop = [](auto*& gauge) {
        if (!gauge) return;
        gauge->removeFromParentAndCleanup(true);
        gauge = nullptr;
    };
    drop(healthBar);
    drop(starBoard);
    drop(distanceMeter);
}

void GameplayManager::raiseUserOutOfLives() {
    unscheduleTicks();
    getEventDispatcher()->dispatchCustomEvent(kOutOfLivesEvent);
}

void GameplayManager::onUserOutOfLives() {
    if (outOfLivesShown) return;
    // Besides blocking a second flyout, this flag tells crash sequences still running not to
    // return the controls or wake their object, so it is set before anything is taken down.
    outOfLivesShown = true;
    controlsEnabled = false;
    unscheduleTicks();
    disableAllObstacles();
    unschedule(kStarsTick);
    removeGameplayControls();
    displayGameoverFlyout();
}

void GameplayManager::displayGameoverFlyout() {
    auto* background = cocos2d::Sprite::create("SpaceActivity/flyout/gameover_background.png");
    // Even without its background picture the flyout needs a node to carry the return button, the
    // way back offered by this ending.
    if (!background) background = cocos2d::Sprite::create();
    Common::DomUtils::setSelector(background, "gameover_flyout");
    background->setPosition(cocos2d::Vec2(visibleSize.width / 2, visibleSize.height / 2));
    const cocos2d::Size b = background->getContentSize();
    if (auto* title = cocos2d::Sprite::create("SpaceActivity/flyout/gameover_title.png")) {
        title->setPosition(cocos2d::Vec2(b.width / 2, b.height - title->getContentSize().height / 2 - 10));
        title->runAction(cocos2d::RepeatForever::create(
            cocos2d::Sequence::create(cocos2d::FadeIn::create(0.5f), cocos2d::FadeOut::create(0.5f), nullptr)));
        background->addChild(title);
    }
    auto* button = Controls::TouchableSprite::create(
        [](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) {
            raiseSpaceStage(kPlanetStage, "User out of lives. Sending back to planet selection layer.");
        },
        true, Controls::SpriteTouchEffect::None);
    // The picture is set before the button's height is read for its place; it ends 10 points above
    // the flyout's lower edge.
    button->setTexture(kReturnButtonImage);
    Common::DomUtils::setSelector(button, "gameover_return_button");
    button->setPosition(cocos2d::Vec2(b.width / 2, button->getContentSize().height / 2 + 10));
    button->runAction(cocos2d::RepeatForever::create(
        cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.5f, 1.1f), cocos2d::ScaleTo::create(0.5f, 1.0f), nullptr)));
    background->addChild(button);
    addChild(background);
}

void GameplayManager::onGameplayTimeOver() {
    if (!takeEnding()) return;  // the lives ran out first: the time changes nothing
    controlsEnabled = false;
    removeGameplayControls();
    unscheduleTicks();
    disableAllObstacles();
    audio()->stopAllBackgroundAudio();
    // The sounds are cut before the sequence starts, because its first step plays the sound of the
    // approaching planet.
    audio()->stopAllSoundEffects();
    // The planet and the banner start at once, the message follows at 7 seconds, and at 15 the
    // stars stop and the return button appears. The planet needs 8 seconds to reach the middle, so
    // the message arrives just before it settles.
    runAction(cocos2d::Sequence::create(
        cocos2d::CallFunc::create([this] { bringInDestinationPlanet(); }), cocos2d::CallFunc::create([this] { showWelcomeBanner(); }),
        cocos2d::DelayTime::create(7.0f), cocos2d::CallFunc::create([this] { showWelcomeMessage(); }), cocos2d::DelayTime::create(8.0f),
        cocos2d::CallFunc::create([this] { unschedule(kStarsTick); }), cocos2d::CallFunc::create([this] { showReturnButton(); }), nullptr));
}

void GameplayManager::bringInDestinationPlanet() {
    static const std::string kPlanetTemplate = "SpaceActivity/planets/{0}_big.png";
    // The planet's name is part of the file name: solar_planet_earth would load
    // solar_planet_earth_big.png. If no such picture loads, the approach is heard but no planet is
    // seen.
    if (auto* planet = cocos2d::Sprite::create(Common::Utilities::format(kPlanetTemplate, destinationPlanet))) {
        planet->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
        // The full height is used although the planet is drawn at 0.7, so it starts clear of the
        // screen: with a height of 400 its lower edge is 60 points above the top.
        planet->setPosition(cocos2d::Vec2(visibleSize.width / 2, planet->getContentSize().height / 2 + visibleSize.height));
        planet->setScale(0.7f);
        Common::DomUtils::setSelector(planet, "destination_planet");
        planet->runAction(cocos2d::MoveTo::create(8.0f, cocos2d::Vec2(visibleSize.width / 2, visibleSize.height / 2)));
        addChild(planet);
    }
    audio()->playAudioFromFile("SpaceActivity/chrome/planet_approaching_2.mp3");
}

void GameplayManager::showWelcomeBanner() {
    auto* banner = cocos2d::Sprite::create(Common::Utilities::format("SpaceActivity/welcome_messages/welcome_{0}.png", destinationPlanet));
    if (!banner) return;
    const cocos2d::Size s = banner->getContentSize();
    Common::DomUtils::setSelector(banner, "welcome_banner");
    const float y = winSize.height - s.height - 36;
    // A banner 300 wide starts centred at -300, wholly out of sight, and slides to 150, where its
    // left edge meets the side of the screen.
    banner->setPosition(cocos2d::Vec2(-s.width, y));
    banner->runAction(cocos2d::MoveTo::create(2.0f, cocos2d::Vec2(s.width / 2, y)));
    addChild(banner);
}

void GameplayManager::showWelcomeMessage() {
    const auto record = findWelcomeMessage(destinationPlanet);
    if (!record) return;  // logged: the planet greets without words
    cocos2d::Label* label = Controls::QvLabel::createTextLabel(record->message, 12);
    if (label) {
        // The text wraps at 250 points, and a height of 0 lets it grow by as many lines as it
        // needs. This has to come before the size is read for the panel.
        label->setDimensions(250, 0);
        label->enableShadow();
        Common::DomUtils::setSelector(label, "welcome_message");
        // The white words stand on a panel of night sky: they read over a pale planet (Venus,
        // Saturn) as well as over a dark one.
        const cocos2d::Size t = label->getContentSize();
        // The panel leaves 12 points at each side and 8 above and below: a text of 250 by 60 gets
        // a panel of 274 by 76.
        auto* panel = cocos2d::LayerColor::create(cocos2d::Color4B(20, 0, 42, 210), t.width + 24, t.height + 16);
        label->setPosition(cocos2d::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
        panel->addChild(label);
        Common::DomUtils::setSelector(panel, "welcome_message_panel");
        placeCentred(panel, cocos2d::Vec2(-panel->getContentSize().width, visibleSize.height / 2));
        panel->runAction(cocos2d::MoveTo::create(0.3f, cocos2d::Vec2(visibleSize.width / 2, visibleSize.height / 2)));
        addChild(panel);
    }
    // The greeting is spoken even if its label could not be made; it needs only the record.
    audio()->playAudioFromId(record->audioId);
}

void GameplayManager::showReturnButton() {
    auto* button = pictureButton(kReturnButtonImage, [] {
        raiseSpaceStage(kPlanetStage, "Game finished. Used reached destination planet.");
    });
    if (!button->getChildren().empty())
        button->getChildren().front()->runAction(cocos2d::RepeatForever::create(
            cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.5f, 1.2f), cocos2d::ScaleTo::create(0.5f, 1.0f), nullptr)));
    Common::DomUtils::setSelector(button, "arrival_return_button");
    const cocos2d::Size s = button->getContentSize();
    placeCentred(button, cocos2d::Vec2(visibleSize.width - s.width / 2 - 10, s.height / 2 + Common::Utilities::getVisibleOrigin().y + 10));
    addChild(button);
}

}  // namespace Playfold
}  // namespace QvApp
