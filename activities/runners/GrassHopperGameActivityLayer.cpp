/*
 * Runs an endless side-scrolling jumping game in which a tap makes the runner leap over potholes
 * while three layers of scenery scroll past at different speeds. onEnter builds the scene once.
 * After that two timers drive play: moveHurdle sends either a pothole or a bonus across and books
 * its own next turn, and updateTick tests the runner for overlaps several times a second. Lives,
 * score and the end of the game sit in chrome, whose gameOver flag the jump, bonus and ending code
 * check first. A hit that uses up the last life leads through runnerHit to callComplete, which
 * freezes the moving parts and offers a replay.
 */
#include "Playfold/GrassHopperGameActivityLayer.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "framework/ActivityParts.h"
#include "resources/AudioManager.h"
#include "runners/JumpScore.h"
#include "runners/RunnerParts.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {
const char* const asset_scoreboard = "common/scenes/scene200/rws200_scoreboard.png";
const char* const asset_heart = "common/scenes/scene203/rws203_grasshopper_life.png";
const char* const asset_background = "common/scenes/scene203/rws203_background_1.png";
const char* const asset_back_bushes = "common/scenes/scene203/rws203_background_2.png";
const char* const asset_front_bushes = "common/scenes/scene203/rws203_background_3.png";
const char* const asset_character = "common/scenes/scene203/rws203_grasshopper_walk_{0}.png";
const char* const asset_jump = "common/scenes/scene203/rws203_grasshopper_jump_{0}.png";
const char* const asset_headspin = "common/scenes/scene203/rws203_grasshopper_headspin_frame_{0}.png";
// The first slot is the pothole's number and the second its half: 1 is the half drawn behind the
// runner, 2 the half drawn in front.
const char* const asset_pothole_format = "common/scenes/scene203/rws203_pothole_{0}_{1}.png";
const char* const asset_bonusType_1 = "common/scenes/scene203/rws203_cherry_{0}.png";
const char* const asset_bonusType_2 = "common/scenes/scene203/rws203_letter_g.png";
const char* const asset_bonusType_3 = "common/scenes/scene203/rws203_grain_{0}.png";
const char* const collisionCheckKey = "hurdle_check";

// These two mark actions, so that one kind can be stopped without touching others on the same
// node. The next two mark the fruit nodes themselves: only a fruit tagged kCollectable can be
// picked up.
constexpr int kRunningTag = 4096;
constexpr int kScrollTag = 2048;
constexpr int kCollectable = 1234;
constexpr int kCollecting = 4321;

ChromeValues grasshopperValues() {
    ChromeValues v;
    v.className = "GrassHopperGameActivityLayer";
    v.music = "common/music/casual/background_cosy.mp3";
    v.musicVolume = 1.0f;
    v.bannerId = "QVAdId_GrassHopper_Top";
    v.group = InterstitialGroup::Time;
    v.highScoreKey = "GrassHopperActivityHighScore";
    v.startCode = 3534;
    v.replayCode = 3535;
    v.overCode = 3536;
    // Starting with three lives in five slots leaves room for two extra ones, which is what lets
    // showBonusElement offer fruit from the start.
    v.heartSlots = 5;
    v.lives = 3;
    return v;
}
}  // namespace

GrassHopperGameActivityLayer* GrassHopperGameActivityLayer::create() { return createActivityLayer<GrassHopperGameActivityLayer>(); }

// The scoring callback looks up chrome when points are awarded, not when it is created, so chrome
// must stay alive as long as jumpScore can call it.
GrassHopperGameActivityLayer::GrassHopperGameActivityLayer()
    : chrome(std::make_unique<ActivityChrome>(this, grasshopperValues())),
      speed(std::make_unique<OscillatingSpeed>(OscillatingSpeed{200.0f, 200.0f, 500.0f, 2.0f})),
      jumpScore(std::make_unique<JumpScore>(this, 3, [this](int points) { chrome->addScore(points); })) {
    chrome->countLives();
}

GrassHopperGameActivityLayer::~GrassHopperGameActivityLayer() {
    chrome->leave();
    hurdleList.clear();
    movingParts.clear();
}

void GrassHopperGameActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    loadView();
    chrome->enter();
}

// The hand sign is told of the tap before the jump is tried, so even a tap that jumpRunner ignores
// still counts as the first tap.
void GrassHopperGameActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    tapSignTapped(this);
    jumpRunner();
}

// The order matters. The visible area must be taken before anything reads origin or visible, the
// runner must exist before addHurdles, which uses runnerHome, and the score board must be up
// before the hearts are laid out clear of it.
void GrassHopperGameActivityLayer::loadView() {
    chrome->takeVisibleArea();
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    loadBackGround();
    createAndAddRunnerNode();
    runningAnimation();
    chrome->addNavigation([this] { navigateCallback(); });
    chrome->addTopRightDigitBoard("GrassHopperScoreboard", asset_scoreboard);
    hurdleList.clear();
    addHurdles();
    createBonusElements();
    addHearts(this, asset_heart, "heartSet_{0}", chrome->heartSlots, chrome->lives,
              chrome->clearOfTheBoard(heartRowRect(origin, visible, asset_heart, chrome->heartSlots,
                                                   origin.y + 0.78f * visible.height - Utilities::getNavButtonsYOffset())));
    scheduleCollisionCheck();
    scheduleHurdleMove(3.0f);
    chrome->scheduleBoardSwitch();
    // Nothing says what a tap does: a hand taps over the runner's head until the child taps.
    addTapSign(this, {runner, hurdleList, false, [this] { return tapSignAbove(runner); },
                      [this] { return !chrome->gameOver; }});
}

void GrassHopperGameActivityLayer::loadBackGround() {
    const cocos2d::Size tile = Utilities::getSpriteDimensions(asset_background);
    const cocos2d::Vec2 origin = chrome->origin;
    // The grid is one row of three columns, covering three tile widths from one tile left of the
    // window. With a tile 1000 wide and origin 0 it spans -1000 to 2000.
    backgroundGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(origin.x - tile.width, origin.y, 3 * tile.width, tile.height),
                                                                Controls::LayoutGrid::Kind6, 1, 3);
    // The loop below reads locations 1 and 2, so a shorter grid leaves the game without scenery
    // instead of reading past the end.
    if (!backgroundGrid || backgroundGrid->locations.size() < 3) return;
    for (size_t i = 1; i < 3; ++i) {
        const cocos2d::Vec2 at = backgroundGrid->locations[i];
        // The z values sandwich the play: the background at 1 and back bushes at 10 lie behind the
        // runner at 500, the front bushes at 800 pass before it.
        for (auto [image, selector, z] : {std::tuple{asset_background, "Bg", 1}, std::tuple{asset_back_bushes, "backBush", 10},
                                          std::tuple{asset_front_bushes, "frontBush", 800}}) {
            cocos2d::Sprite* part = cocos2d::Sprite::create(image);
            if (!part) continue;
            part->setPosition(at);
            DomUtils::setSelector(part, selector);
            addChild(part, z);
        }
    }
    // Nearer layers move faster, which gives the impression of depth: at a speed of 200 they get
    // 200, 140 and 80. The values are passed once here, so later calls to speed->change do not
    // reach them through this code.
    moveBgParts("frontBush", speed->value);
    moveBgParts("backBush", 0.7f * speed->value);
    moveBgParts("Bg", 0.4f * speed->value);
}

// The first and last grid locations are the ends of the scroll. movingParts is handed over as
// well, the same list callComplete walks to stop things.
void GrassHopperGameActivityLayer::moveBgParts(const std::string& selector, float partSpeed) {
    if (backgroundGrid)
        scrollSelector(this, selector, backgroundGrid->locations.front(), backgroundGrid->locations.back(), partSpeed, kScrollTag, movingParts);
}

void GrassHopperGameActivityLayer::createAndAddRunnerNode() {
    runner = cocos2d::Sprite::create(Utilities::format(asset_character, "1"));
    if (!runner) {
        cocos2d::log("GrassHopperGameActivityLayer: no grasshopper picture, nothing to play");
        return;
    }
    // Sprites are placed by their centre, so half the picture's height is added to put the feet 5%
    // up the window. With a height of 1000, origin 0 and a picture 200 high, y is 50 + 100 = 150.
    // Every jump lands here again.
    runnerHome = cocos2d::Vec2(chrome->origin.x + 0.25f * chrome->visible.width,
                               chrome->origin.y + 0.05f * chrome->visible.height + 0.5f * runner->getContentSize().height);
    runner->setPosition(runnerHome);
    DomUtils::setSelector(runner, "runner");
    addChild(runner, 500);
}

void GrassHopperGameActivityLayer::runningAnimation() {
    if (!runner) return;
    // The frames run up to 5 and back down to 1, so the endless repeat has no jerk from the last
    // picture to the first.
    cocos2d::Animate* walk = frameAnimation(asset_character, {1, 2, 3, 4, 5, 4, 3, 2, 1}, 0.1f, false);
    if (!walk) return;
    auto* forever = cocos2d::RepeatForever::create(walk);
    // The tag lets callComplete end the walk alone, leaving other effects on the runner to finish.
    forever->setTag(kRunningTag);
    runner->runAction(forever);
}

void GrassHopperGameActivityLayer::jumpingAnimation() {
    // Six frames at 0.2 make 1.2 seconds, the length of the JumpTo in jumpRunner. Change one and
    // the other must follow, or the pictures and the arc drift apart.
    if (cocos2d::Animate* jump = frameAnimation(asset_jump, {1, 2, 3, 4, 5, 6}, 0.2f, true)) runner->runAction(jump);
}

void GrassHopperGameActivityLayer::addHurdles() {
    if (!runner) return;
    const int r = Utilities::getRandomNumberWithinRange(150, 280);
    // All potholes wait at the same spot past the right edge. Their height derives from
    // runnerHome, so a runner home at y 150 puts them at 60.
    const cocos2d::Vec2 start(chrome->origin.x + chrome->visible.width + r, 0.4f * runnerHome.y);
    for (int i = 1; i <= static_cast<int>(hurdleCount); ++i) {
        const std::string n = Utilities::itos(i);
        cocos2d::Sprite* top = cocos2d::Sprite::create(Utilities::format(asset_pothole_format, i, 1));
        cocos2d::Sprite* bottom = cocos2d::Sprite::create(Utilities::format(asset_pothole_format, i, 2));
        // Both halves are needed. If either picture is missing the number is skipped, and
        // moveHurdle later finds no node for it and lets that turn pass empty.
        if (!top || !bottom) {
            cocos2d::log("GrassHopperGameActivityLayer: no picture of pothole %d", i);
            continue;
        }
        // The runner, at 500, is drawn between the halves at 300 and 600, so it seems to pass
        // through the hole. Both go into movingParts to be stopped at the end.
        for (auto [part, selector, z] : {std::tuple{top, "hurdle_" + n, 300}, std::tuple{bottom, "hurdleBottom_" + n, 600}}) {
            part->setPosition(start);
            part->setTag(kArmedTag);
            DomUtils::setSelector(part, selector);
            addChild(part, z);
            movingParts.push_back(part);
        }
        // Only the top half is tested for hits, so one pothole cannot cost two lives through its
        // two pictures.
        hurdleList.push_back(top);
    }
}

void GrassHopperGameActivityLayer::scheduleHurdleMove(float delay) {
    // The key carries the turn's number. moveHurdle advances nextHurdle before calling this, so
    // the new booking is keyed by the coming turn and not the one now running.
    scheduleOnce([this](float) { moveHurdle(); }, delay, "hurdleKey" + Utilities::itos(static_cast<int>(nextHurdle)));
}

void GrassHopperGameActivityLayer::moveHurdle() {
    if (holdUntilFirstTap(this, [this] { moveHurdle(); })) return;  // the child has not tapped yet
    // nextHurdle counts from 0, the selectors from 1: turn 0 moves hurdle_1.
    const std::string k = Utilities::itos(static_cast<int>(nextHurdle + 1));
    cocos2d::Node* top = DomUtils::querySelector(this, "hurdle_" + k);
    cocos2d::Node* bottom = DomUtils::querySelector(this, "hurdleBottom_" + k);
    if (top) {
        const cocos2d::Vec2 start = top->getPosition();
        const cocos2d::Vec2 target(chrome->origin.x - Utilities::getRandomNumberWithinRange(80, 120), start.y);
        // A bonus never comes twice running: the turn after one sends the pothole, so that something
        // to jump over comes every few seconds.
        bonusLastTurn = !bonusLastTurn && Utilities::getRandomNumberWithinRange(0, 10) < 5;
        // When a bonus takes the turn, this pothole stays parked, and nextHurdle still moves on,
        // so it waits for the next round.
        if (bonusLastTurn) {
            showBonusElement(target.x, target.y);
        } else {
            // Both halves get the same target and speed, or the pothole would come apart on the
            // way. The callback arms the top again so that it can count as a hit on its next pass.
            runPass(top, target, speed->value, [top] { top->setTag(kArmedTag); });
            if (bottom) runPass(bottom, target, speed->value, [top] { top->setTag(kArmedTag); });
        }
        // The speed changes only after both halves have been sent, so they share one value and the
        // next turn gets the new one.
        speed->change();
    }
    nextHurdle = (nextHurdle + 1) % hurdleCount;
    // Gives a pause of about 2.5 to 3.5 seconds. Since each turn books the next, leaving this
    // function before this line ends the flow of potholes.
    scheduleHurdleMove(Utilities::getRandomNumberWithinRange(250, 350) / 100.0f);
}

void GrassHopperGameActivityLayer::createBonusElements() {
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    bonusPark = cocos2d::Vec2(origin.x + visible.width + Utilities::getRandomNumberWithinRange(160, 200), origin.y + 0.7f * visible.height);
    cherry = cocos2d::Sprite::create(Utilities::format(asset_bonusType_1, "1"));
    letter = cocos2d::Sprite::create(asset_bonusType_2);
    grain = cocos2d::Sprite::create(Utilities::format(asset_bonusType_3, "1"));
    for (cocos2d::Sprite* fruit : {cherry, grain}) {
        if (!fruit) continue;
        // The fruit begin at a fixed height of 251, so the first flight slopes to the height of
        // bonusPark. After a flight or a catch they rest at bonusPark itself.
        fruit->setPosition(cocos2d::Vec2(bonusPark.x, 251));
        fruit->setTag(kCollectable);
        addChild(fruit, 500);
    }
    if (cherry) DomUtils::setSelector(cherry, "bonusType1");
    if (grain) DomUtils::setSelector(grain, "bonusType3");
    if (letter) {
        letter->setPosition(bonusPark);
        DomUtils::setSelector(letter, "bonusType2");
        addChild(letter, 600);
    }
}

void GrassHopperGameActivityLayer::showBonusElement(float x, float) {
    const cocos2d::Vec2 target(x, bonusPark.y);
    const int c = Utilities::getRandomNumberWithinRange(0, 10);
    cocos2d::Sprite* bonus = letter;
    // Fruit gives a life, so it comes only while a heart slot is free; otherwise the letter flies.
    // With a free slot, 0 to 2 picks the cherry, 3 to 5 the grain, and 6 or more the letter. If
    // the chosen picture failed to load, the turn passes with nothing shown.
    if (c < 6 && chrome->lives < chrome->heartSlots) bonus = c < 3 ? cherry : grain;
    if (!bonus) return;
    const cocos2d::Vec2 park = bonusPark;
    // The flight takes one and a half times the usual travel time, so a bonus crosses more slowly
    // than a pothole. The MoveTo of zero length then puts it back out of sight, ready for reuse.
    bonus->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(park, target, speed->value) * 1.5f, target),
                                               cocos2d::MoveTo::create(0.0f, park), nullptr));
}

// Undoes what collectFruit did: the fruit goes back to its parking place and can be collected
// again.
void GrassHopperGameActivityLayer::resetBonusPos(cocos2d::Node* node) {
    node->setPosition(bonusPark);
    node->setTag(kCollectable);
}

void GrassHopperGameActivityLayer::jumpRunner() {
    // The node's name serves as the jump state. A tap in mid-air is ignored, so a jump cannot be
    // restarted or stacked.
    if (!runner || chrome->gameOver || runner->getName() == "jumping") return;
    // Clears the walk, whose frames would fight the jump's, and any blink from a hit. A blink cut
    // short could leave the runner hidden, hence the opacity set next.
    runner->stopAllActions();
    runner->setOpacity(255);
    jumpingAnimation();
    runner->setName("jumping");
    runner->runAction(cocos2d::Sequence::create(cocos2d::JumpTo::create(1.2f, runnerHome, 140, 1), cocos2d::CallFunc::create([this] {
                                                    runner->setName("running");
                                                    runningAnimation();
                                                    jumpScore->landed();
                                                }),
                                                nullptr));
    playAudioEffect("effect_jump");
    jumpScore->takeOff();
}

void GrassHopperGameActivityLayer::scheduleCollisionCheck() {
    // Guards against a second booking under the same key. The check runs every 0.05 seconds, about
    // 20 times a second.
    if (isScheduled(collisionCheckKey)) return;
    cocos2d::log("Scheduler: %s", collisionCheckKey);
    schedule([this](float dt) { updateTick(dt); }, 0.05f, collisionCheckKey);
}

void GrassHopperGameActivityLayer::updateTick(float) {
    detectHurdleCollision();
    detectBonusCollection();
}

void GrassHopperGameActivityLayer::detectHurdleCollision() {
    walkObstacles(hurdleList, runner, 25, [this](cocos2d::Node*) { runnerHit(); });
}

void GrassHopperGameActivityLayer::collectFruit(cocos2d::Sprite* fruit, const char* log, const char* sound, const std::string& frames) {
    cocos2d::log("%s", log);
    // The tag changes first, so the following ticks do not count the same fruit again while its
    // bite frames play.
    fruit->setTag(kCollecting);
    playAudioEffect(sound);
    fruit->stopAllActions();
    cocos2d::Animate* bite = frameAnimation(frames, {1, 2, 3}, 0.1f, true);
    auto* reset = cocos2d::CallFunc::create([this, fruit] { resetBonusPos(fruit); });
    // The fruit stays where it was caught until the bite is over, then resets. Without bite
    // pictures it resets at once, so it is never left stuck as kCollecting.
    fruit->runAction(bite ? static_cast<cocos2d::Action*>(cocos2d::Sequence::create(bite, reset, nullptr)) : reset);
    chrome->addScore(5);
    chrome->gainLife();
}

// At most one bonus is taken per tick, in the order cherry, letter, grain. More than 20 percent
// overlap is required.
void GrassHopperGameActivityLayer::detectBonusCollection() {
    if (!runner || chrome->gameOver) return;
    if (cherry && cherry->getTag() == kCollectable && nodeOverlapPercentage(runner, cherry) > 20) {
        collectFruit(cherry, "bonusType1 collected", "fruit_cherry", asset_bonusType_1);
    } else if (letter && nodeOverlapPercentage(runner, letter) > 20) {
        speakInTurn(this, {"alphabet_g", "alphabet_phonic_g", "animal_grasshopper"});
        cocos2d::log("bonusType2 collected");
        letter->stopAllActions();
        // The letter needs no collecting tag: it returns to its park beyond the right edge at
        // once, where the runner no longer overlaps it on the next tick.
        letter->setPosition(bonusPark);
        chrome->addScore(5);
    } else if (grain && grain->getTag() == kCollectable && nodeOverlapPercentage(runner, grain) > 20) {
        collectFruit(grain, "bonusType3 collected", "effect_crunch", asset_bonusType_3);
    }
}

void GrassHopperGameActivityLayer::runnerHit() {
    jumpScore->hit();
    playAudioEffect("effect_drop");
    particalExplosion(this, runner);
    blinkTwice(runner);
    if (chrome->loseLife()) callComplete();
}

void GrassHopperGameActivityLayer::callComplete() {
    // Keeps the ending from running twice, which would add a second replay button.
    if (chrome->gameOver) return;
    chrome->over();
    for (cocos2d::Node* part : movingParts) part->stopAllActions();
    // The walk must stop before the headspin starts below, because both set the runner's picture.
    if (runner) runner->stopActionByTag(kRunningTag);
    addReplayButton(this, kChromeReplayButton, chromeReplayPlace(chrome->origin, chrome->visible, kChromeReplayButton),
                    [this] { replayActivity(); });
    if (runner) {
        if (cocos2d::Animate* spin = frameAnimation(asset_headspin, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0.2f, false))
            runner->runAction(cocos2d::RepeatForever::create(spin));
    }
}

void GrassHopperGameActivityLayer::replayActivity() { chrome->replay(); }

void GrassHopperGameActivityLayer::navigateCallback() { chrome->navigateBack(); }

void GrassHopperGameActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp
